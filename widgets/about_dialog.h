#pragma once

#include <QDialog>

// The About box, the same in both programs. It always opens at one place
// on the screen and keeps nothing between openings.
class About_Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit About_Dialog(QWidget *parent = nullptr);
};
