#pragma once

#include "config/ResourcePicture.h"
#include "languages/languages.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;
namespace Ui {
class MainWindow;
}

// The last tab of every suite: one row per finished test with its name, its verdict
// and a button that runs it again. The page knows nothing of tests; the suite hands
// it a name, a pass flag and a tab index per row.
class Test_Results : public QObject, public languages
{
    Q_OBJECT

public:
    static constexpr int kRowCapacity = 23;

    explicit Test_Results(Ui::MainWindow *form);
    ~Test_Results() override;

    void BuildPage();
    // Dropped without a message once the capacity is reached.
    void AddResultRow(QString name, bool passed, qint32 tabIndex);
    void ClearResultRows();

    // The tab content that the suite adds to the tab widget.
    QWidget *GetTabWidget();
    int RowCount() const { return m_rowCount; }
    QLineEdit *NameField(int row) const { return m_name[row]; }
    QLineEdit *ResultField(int row) const { return m_result[row]; }
    QPushButton *RedoButton(int row) const { return m_redo[row]; }

signals:
    void SigRedoIndividualTest(QString tabIndex);

public slots:
    void RedoButtonClick();

private:
    void CreatePage();
    void ShowRow(int r, bool shown);

    Ui::MainWindow *m_form;
    qint32 m_rowCapacity = kRowCapacity;
    QPointer<QWidget> m_page;
    QPointer<QScrollArea> m_scrollArea;
    QGridLayout *m_grid = nullptr;
    QLabel *m_nameHeader = nullptr;
    QLabel *m_resultHeader = nullptr;
    QLabel *m_redoHeader = nullptr;
    QLineEdit *m_name[kRowCapacity] = {};
    QLineEdit *m_result[kRowCapacity] = {};
    QPushButton *m_redo[kRowCapacity] = {};
    qint32 m_rowCount = 0;
    QFont m_headerFont;
    QPalette m_passPalette;
    QPalette m_failPalette;
    ResourcePicture m_redoPicture;
};
