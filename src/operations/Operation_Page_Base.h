#pragma once

#include "config/ResourcePicture.h"
#include "languages/languages.h"
#include "dialogs/PageFrame.h"

#include <QFont>
#include <QMessageBox>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class ALM_Commands;
class I_Test_Case_Required;
class QGridLayout;
class QLabel;
class QTextEdit;
class ServiceReport;
namespace Ui {
class MainWindow;
}

// What the setting, update and repair-work operations have in common: one page with
// the title, the step pane, the results pane, the main picture, three icons and the
// Pass/Fail picture, the report line in the family's element and the status line.
// Every widget lives under the page. The page goes to the action tab widget, which
// then owns it; a page the tab widget destroyed (its window went away while the
// operation lives on in its registry) is made again by the next BuildPage, with the
// widgets the family and the operation added through addPageWidgets. The form,
// command set, operator interface and report are borrowed.
class Operation_Page_Base : public QObject, public languages
{
    Q_OBJECT

public:
    ~Operation_Page_Base() override;

    void SetMainPicture(QPixmap picture);
    void ShowPass();
    void ShowFail();

    // Null only while a destroyed page waits for the next BuildPage.
    QWidget *page() const { return m_page.data(); }
    ServiceReport *report() const { return m_report; }
    QTextEdit *stepsPane() const { return m_stepsPane; }
    QTextEdit *resultsPane() const { return m_resultsPane; }
    const QPixmap &passPicture() const { return m_passPicture; }
    const QPixmap &failPicture() const { return m_failPicture; }

protected:
    Operation_Page_Base(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    // The page, made again first when its tab widget has destroyed it. Every family's
    // BuildPage starts here.
    QWidget *ensurePage();
    // Widgets a family or an operation puts on the page: `make` creates them under
    // the page it is given, now and again whenever the page is made anew, in the
    // order the makers were added (the family's before the operation's).
    void addPageWidgets(std::function<void(QWidget *page)> make);

    void loadPictures(const QString &picture, const QString &icon1, const QString &icon2, const QString &icon3);
    // The frame of this page's widgets; the family sets its widths before laying out.
    PageFrame pageFrame();
    // Every family's BuildPage: keeps the report and lays the frame out with the
    // family's column widths under its sequence heading and the results heading.
    void layOutFrame(ServiceReport *report, const QString &title, E_STRINGID sequenceHeading, int gapColumnWidth,
                     int resultsWidth, bool stepsAlignTop = false);
    // Takes the English title and steps over in the current language.
    void translateTexts(QString &title, QStringList &steps) const;
    // Text of the main window's status line (nothing without a form).
    void showStatus(const QString &text);
    // One `<element Name="name"/>` line in the service report, if one is open.
    void writeReportElement(const QString &element, const QString &name);
    // A modal message box without a parent, its text taken as plain text; returns the
    // button pressed. With relabelledYesNo its Yes and No carry the current language's
    // words. The main window's keyboard grab would keep the keys from the box, so a grab
    // that is held is given up while the box is open and taken again afterwards; one
    // that is not held (the serial-number field lets it go while the technician types,
    // or the operation has let it go itself) is left so.
    int showBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                QMessageBox::StandardButtons buttons, bool relabelledYesNo = false) const;
    // The verdict is shown: a family that shows the technician it is waiting stops
    // showing it here.
    virtual void StopWaiting();
    // A warning with an OK button.
    void showWarningBox(const QString &title, const QString &text) const;
    // A warning with Yes and No (in the current language unless `translatedButtons` is
    // false); true for Yes.
    bool askYesNo(const QString &title, const QString &text, bool translatedButtons = true) const;

    Ui::MainWindow *m_form;
    ALM_Commands *m_commands;
    I_Test_Case_Required *m_operator;
    QPointer<QWidget> m_page;
    QGridLayout *m_grid;
    QGridLayout *m_iconGrid;
    QLabel *m_titleLabel;
    QLabel *m_pictureLabel;
    QLabel *m_stepsHeading;
    QTextEdit *m_stepsPane;
    QLabel *m_resultsHeading;
    QTextEdit *m_resultsPane;
    ResourcePicture m_picture;
    ResourcePicture m_icons[3];
    QLabel *m_iconLabels[3];
    QLabel *m_resultLabel;
    QFont m_largeFont;
    QFont m_smallFont;
    ResourcePicture m_passPicture;
    ResourcePicture m_failPicture;
    ServiceReport *m_report = nullptr;

private:
    void createPage();

    std::vector<std::function<void(QWidget *)>> m_pageWidgetMakers;
};
