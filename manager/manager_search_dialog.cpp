#include "manager_search_dialog.h"

#include "control_factory.h"
#include "find_state.h"
#include "lib_reader.h"
#include "manager_search_controls.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

Manager_Search_Dialog::Manager_Search_Dialog(const Ly_Library &library, const Find_State &find, QWidget *parent)
    : Search_Criteria(library, find,
                      {Manager_Search_Controls(), Manager_Search_Seed_Size(), Manager_Search_Tab_Order()}, parent),
      m_Ok_Button(Get<QPushButton>(u"Ok_Com")), m_Cancel_Button(Get<QPushButton>(u"No_Com"))
{
    setObjectName(QStringLiteral("frmLyXX"));
    setWindowTitle(QStringLiteral("唐诗查询"));
    Set_Program_Icon(this, Program_Icon::Manager);

    connect(m_Results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Manager_Search_Dialog::Update_Buttons);
    connect(m_Results, &QListView::doubleClicked, this, &Manager_Search_Dialog::Choose);
    connect(m_Ok_Button, &QPushButton::clicked, this, &Manager_Search_Dialog::Choose);
    connect(m_Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);

    Restore_Criteria();
}

// A refilled list has no selection, so "确定" waits for the next click.
void Manager_Search_Dialog::Refill_Results()
{
    m_Ok_Button->setEnabled(false);
}

// A Ctrl+click takes the selection off the one selected entry; "确定" then
// has nothing to choose and goes off again.
void Manager_Search_Dialog::Update_Buttons()
{
    m_Ok_Button->setEnabled(m_Results->selectionModel()->hasSelection());
}

// Without a selected entry there is no poem to choose, and nothing happens.
void Manager_Search_Dialog::Choose()
{
    const QModelIndexList selected = m_Results->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    m_Chosen_Poem = m_Find.m_Hit_List[selected.first().row()];
    accept();
}
