/*
 * Builds the tools menu in the main window's menu bar and connects its entries to the window's
 * slots. Texts are set in one place, languageChanged, which the constructor calls once and the
 * window's signal of the same name calls again later.
 */
#include "main/mainwindow_toolbar.h"

#include "main/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

mainwindow_toolbar::mainwindow_toolbar(QMainWindow *window)
    : QMainWindow(window)
{
    // The menu and its actions belong to the window, so they are freed with it and not by this
    // object.
    m_menu = new QMenu(window);
    m_configure = new QAction(window);
    m_reset = new QAction(window);
    m_sftpTest = new QAction(window);
    m_backEndTest = new QAction(window);
    m_about = new QAction(window);
    m_quit = new QAction(window);
    // Has to follow the creation of the menu and all six actions, since it uses every one of them.
    languageChanged();
    for (QAction *action : {m_configure, m_reset, m_sftpTest, m_backEndTest, m_about, m_quit})
        m_menu->addAction(action);
    window->menuBar()->addMenu(m_menu);

    // In a window of another class the menu still appears with its texts, but its entries do
    // nothing.
    if (auto *main = qobject_cast<MainWindow *>(window)) {
        connect(m_configure, &QAction::triggered, main, &MainWindow::on_Configure);
        connect(m_reset, &QAction::triggered, main, &MainWindow::on_ResetConfig);
        connect(m_sftpTest, &QAction::triggered, main, &MainWindow::on_NetworkTestSFTP);
        connect(m_backEndTest, &QAction::triggered, main, &MainWindow::on_NetworkTestHTTPS);
        connect(m_about, &QAction::triggered, main, &MainWindow::on_pushButtonAbout_clicked);
        // Quit goes through close, so the window's close handling runs as it does for the title
        // bar button.
        connect(m_quit, &QAction::triggered, main, &QWidget::close);
        connect(main, &MainWindow::languageChanged, this, &mainwindow_toolbar::languageChanged);
    }
}

// Changes only the texts of the existing actions, so their connections and a disabled state during
// a running back-end test are kept.
void mainwindow_toolbar::languageChanged()
{
    m_menu->setTitle(getString(STRINGID_MW_TOOLBAR_MENU));
    m_configure->setText(getString(STRINGID_MW_TOOLBAR_MENU_CONFIGURE));
    m_reset->setText(getString(STRINGID_MW_TOOLBAR_MENU_RESETCONF));
    m_sftpTest->setText(QStringLiteral("%1 - %2").arg(getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST),
                                                     getString(STRINGID_DIALOG_CONFIGURE_DIALOG_SFTPSERVER)));
    m_backEndTest->setText(QStringLiteral("%1 - %2").arg(getString(STRINGID_MW_TOOLBAR_MENU_NETWORKTEST),
                                                        getString(STRINGID_DIALOG_CONFIGURE_DIALOG_BACKENDSERVER)));
    m_about->setText(getString(STRINGID_MW_TOOLBAR_MENU_ABOUT));
    m_quit->setText(getString(STRINGID_MW_TOOLBAR_MENU_QUIT));
}
