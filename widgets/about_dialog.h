#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box, the same in both programs. It always opens at one place
// on the screen and keeps nothing between openings.
class Frm_About : public QDialog
{
    Q_OBJECT

public:
    explicit Frm_About(QWidget *parent = nullptr);

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblDescription;
    QLabel *Label1;
    QLabel *lblDisclaimer;
    QPushButton *cmdOK;
};
