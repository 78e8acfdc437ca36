// The technician's SPACE belongs to the running test or operation. A button on one of
// their pages that holds the focus is clicked by that SPACE (a Re-Run button started a
// test again that way), so no button there may take the focus.

#include "WindowTestSupport.h"

#include <QAbstractButton>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PageButtonFocus, NoButtonOnAnyTestResultsOrOperationPageTakesTheFocus)
{
    const struct {
        const char *name;
        std::function<void(MainWindow &)> open;
    } operations[] = {
        {"Diagnosis", [](MainWindow &w) { w.on_m_pushButtonTest_clicked(); }},
        {"Settings", [](MainWindow &w) { w.on_m_pushButtonSet_clicked(); }},
        {"Upgrade", [](MainWindow &w) { w.on_m_pushButtonUpdate_clicked(); }},
        {"Maintenance", [](MainWindow &w) { w.on_m_pushButtonWork_clicked(); }},
    };
    const E_ALM_Type models[] = {ALM_OSTREL_S,    ALM_OSTREL_R,    ALM_OSTREL_M,    ALM_ZARBE_TKV40,
                                 ALM_ZARBE_TKV70, ALM_OSTREL_XK30, ALM_OSTREL_SK50, ALM_OSTREL_MK70};
    QSet<QString> takeFocus;
    int buttons = 0;
    int pages = 0;
    for (E_ALM_Type model : models) {
        for (const auto &operation : operations) {
            auto w = makeQuietWindow();
            w->setAlmModel(model);
            w->setMainState(MAIN_IDLE);
            operation.open(*w);
            w->mainTimer().stop();
            ASSERT_NE(w->mainState(), MAIN_IDLE) << operation.name << " did not open";
            QTabWidget *tabs = w->form()->m_ActionsTab;
            for (int t = 0; t < tabs->count(); ++t) {
                ++pages;
                for (QAbstractButton *button : tabs->widget(t)->findChildren<QAbstractButton *>()) {
                    ++buttons;
                    if (button->focusPolicy() != Qt::NoFocus)
                        takeFocus.insert(QStringLiteral("%1 \"%2\": %3 \"%4\"")
                                             .arg(QLatin1String(operation.name), tabs->tabText(t),
                                                  QLatin1String(button->metaObject()->className()), button->text()));
                }
            }
        }
    }
    QStringList offenders(takeFocus.begin(), takeFocus.end());
    offenders.sort();
    EXPECT_TRUE(offenders.isEmpty()) << "buttons that take the focus:\n" << offenders.join(QLatin1Char('\n')).toStdString();
    // The walk saw the pages: every suite's PASS/FAIL pair, the Re-Run column, the Set,
    // Authenticate and PASS/FAIL buttons of the operations.
    EXPECT_GT(pages, 40);
    EXPECT_GT(buttons, 100);
}

}  // namespace
