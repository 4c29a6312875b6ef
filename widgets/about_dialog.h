#pragma once

#include <QDialog>

// The About box, the same in both programs. It opens centred over the
// window that opens it and keeps nothing between openings.
class About_Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit About_Dialog(QWidget *parent = nullptr);
};
