#pragma once

#include "languages/languages.h"

#include <QMainWindow>

class QAction;
class QMenu;

// The main window's one menu: configure, reset the configuration, the two network
// tests, About and Quit. Never shown itself; it adds its menu to the window's menu
// bar and calls the window's slots.
class mainwindow_toolbar : public QMainWindow, public languages
{
    Q_OBJECT

public:
    explicit mainwindow_toolbar(QMainWindow *window);

    QMenu *menu() const { return m_menu; }
    QAction *configureAction() const { return m_configure; }
    QAction *resetAction() const { return m_reset; }
    QAction *sftpTestAction() const { return m_sftpTest; }
    QAction *backEndTestAction() const { return m_backEndTest; }
    QAction *aboutAction() const { return m_about; }
    QAction *quitAction() const { return m_quit; }

public slots:
    void languageChanged();

private:
    QMenu *m_menu;
    QAction *m_configure;
    QAction *m_reset;
    QAction *m_sftpTest;
    QAction *m_backEndTest;
    QAction *m_about;
    QAction *m_quit;
};
