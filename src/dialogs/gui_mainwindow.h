#pragma once

#include "dialogs/gui_base.h"

class QMainWindow;
class QPalette;
namespace Ui { class MainWindow; }

// Texts, visibility, enabled state and the two branding palettes of the main
// window. The palettes belong to the window; the catalogue changes their colours
// in place and the window puts them on its widgets.
class gui_mainwindow : public gui_base
{
    Q_OBJECT

public:
    // makerPalette and customerPalette become palettes 0 and 1. The window's
    // languageChanged() signal, when it has one, reaches languageChanged().
    gui_mainwindow(Ui::MainWindow *ui, QMainWindow *window, QPalette *makerPalette, QPalette *customerPalette);

    void applyWindowTitle(bool textsOnly) override;
    void registerPushButtons() override;
    void applyPushButtons(bool textsOnly) override;
    void registerLineEdits() override;
    void applyLineEdits() override;
    void registerGroupBoxes() override;
    void applyGroupBoxes(bool textsOnly) override;
    void registerLabels() override;
    void applyLabels(bool textsOnly) override;
    void registerPalettes() override;
    void applyPalettes() override;

private:
    Ui::MainWindow *ui;
    QMainWindow *window;
    QPalette *m_makerPalette;
    QPalette *m_customerPalette;
};

// The main window's descriptor object, for the main state machine; set by the
// window when it creates it (null before).
extern gui_mainwindow *g_guiMainWindow;
