#pragma once

#include "config/fileManager.h"
#include "server/ServiceReport.h"
#include "settings/Set_Base.h"
#include "update/Update_Base.h"
#include "work/Work_Base.h"
#include "ui_mainwindow.h"

#include <QFile>
#include <QMainWindow>
#include <QTabWidget>
#include <QStringList>

// A main-window form on a bare window, as the controllers and operations see it.
struct FormHost {
    FormHost() { form.setupUi(&window); }
    QMainWindow window;
    Ui::MainWindow form;
};

// Minimal concrete operations: SelectVariant applies a record the test chose, and
// Step counts its calls, so the controllers' tab and tick rules can be checked
// without the real operations.
class FakeSetting : public Set_Base
{
public:
    FakeSetting(Ui::MainWindow *form, OperationRecord record) : Set_Base(form, nullptr, record, nullptr) {}
    void SelectVariant(const MowerInfo &mower) override
    {
        selectedFor = mower.type;
        ApplyRecord(&variantRecord);
    }
    void Step() override { ++stepCount; }
    OperationRecord variantRecord;
    int selectedFor = -1;
    int stepCount = 0;
};

class FakeWork : public Work_Base
{
public:
    FakeWork(Ui::MainWindow *form, OperationRecord record) : Work_Base(form, nullptr, nullptr, record, nullptr) {}
    void SelectVariant(const MowerInfo &) override { ApplyRecord(&variantRecord); }
    void Step() override { ++stepCount; }
    OperationRecord variantRecord;
    int stepCount = 0;
};

class FakeUpdate : public Update_Base
{
public:
    FakeUpdate(Ui::MainWindow *form, UpdateRecord record) : Update_Base(form, nullptr, record, nullptr) {}
    void SelectVariant(const int *type) override
    {
        selectedFor = *type;
        ApplyRecord(&variantRecord);
    }
    void Step() override { ++stepCount; }
    UpdateRecord variantRecord;
    int selectedFor = -1;
    int stepCount = 0;
};

// A mower as the controllers are handed it: the type (any int, to reach the types
// outside 1 to 8) and the connectivity flag.
inline MowerInfo mowerOfType(int type, bool connected = false)
{
    MowerInfo mower;
    mower.type = static_cast<E_ALM_Type>(type);
    mower.connected = connected;
    return mower;
}

inline QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

inline OperationRecord record(const QString &title, const QStringList &steps = {QStringLiteral("1. Press SPACE bar.")})
{
    OperationRecord r;
    r.title = title;
    r.picture = QStringLiteral(":/test_images/images/questionMark.png");
    r.steps = steps;
    r.icon1 = r.icon2 = r.icon3 = QStringLiteral(":/test_images/images/blank.png");
    return r;
}

// An open report in the test's data folder, and its lines once closed.
struct ReportFile {
    ReportFile()
    {
        fileManager::init();
        // A serial of its own, so two reports of one second never share a file name.
        static int counter = 0;
        created = report.Create(QString::number(123456700 + ++counter), QStringLiteral("Norway"),
                                QStringLiteral("Dealer"));
    }
    QStringList closeAndRead()
    {
        report.Close();
        QFile file(report.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    ServiceReport report;
    bool created = false;
};
