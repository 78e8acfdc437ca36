#pragma once

#include "UpdateWindowFixture.h"

#include "languages/E_STRINGID.h"

#include <functional>

namespace update_test {

// One failing run of an update: how it is arranged and what the technician and the
// report must see.
struct Row {
    const char *name;
    std::function<void()> arrange;      // server, mower and technician for the run
    QStringList boxes;                                // after the confirmation, in order
    QString stepsText;                                // a paragraph the steps pane must show
    QString logLine;                                  // a line the run must log
    QStringList lines;                                // the run's SWUpdate lines
    QList<int> controlSteps;                          // update control steps the mower got; empty: not checked
    bool authenticate = false;                        // the run gets as far as the reconnection
    std::function<void()> check = nullptr;            // further checks once the run has ended
};

inline QString s(int id)
{
    return languages::getString(id);
}

inline QString failLine(const QString &reason = QString())
{
    return reason.isEmpty() ? QStringLiteral("<SWUpdate Result=\"FAIL\"/>")
                            : QStringLiteral("<SWUpdate Result=\"FAIL\">%1</SWUpdate>").arg(reason);
}

// In the run that began with `fromRequest` the mower was neither told to start an update
// nor sent a block (the R model's failure state may abandon one, step 0).
inline void expectNothingSentToTheMower(const mowersim::MowerSim &sim, size_t fromRequest)
{
    const auto log = sim.requestLog();
    for (size_t i = fromRequest; i < log.size(); ++i) {
        if (log[i].group != 0x0F)
            continue;
        EXPECT_NE(log[i].command, 0x03) << "a block went out before the image was checked";
        if (log[i].command == 0x01) {
            EXPECT_EQ(log[i].payload, QByteArray(1, '\0')) << "an update was started before the image was checked";
        }
    }
}

// Runs failing rows one after the other on one window and mower, each started again
// with SPACE from where the last one ended.
template <class Fixture>
class FailureRows : public Fixture
{
protected:
    // What every run starts from: a docked mower without armed faults, the server's
    // configuration under a fresh name with the mower's revision and the image.
    void arrangeDefaults()
    {
        this->sim().clearFaults();
        this->sim().updateState([](mowersim::MowerState &st) {
            st.docked = true;
            st.forcedUpdateStatus = -1;
            st.forcedStatusAfterBlock = -1;
            st.refusedBlock = 0;
            st.updateProgressStep = 100;
            st.revisionAfterUpdate.clear();
        });
        peers::useTestServerInConfig();
        this->m_configName = peers::uniqueName(QStringLiteral("YAVO_SwUpdate_Conf"), QStringLiteral(".xml"));
        xml_config::getInstance()->setValue(E_Config_Key::FirmwareUpdateConfigFile, this->m_configName);
        m_binary = this->binaryPath();
        m_image = imageOf(3000, m_run);
        this->answerNo.clear();
        this->onBox = [this](const QString &text) {
            if (text == QLatin1String("Press Yes/No in the mower's HMI.")) {
                EXPECT_TRUE(this->sim().act(QStringLiteral("key 1")));
            }
        };
        if (this->rModel())
            this->almR()->SetTimings(fastTimings());
        else
            this->almMain()->SetTimings(fastTimings());
    }
    void putDefaultDelivery()
    {
        this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(), m_binary,
                                    this->rModel() ? "ReleaseVersion" : "Description"));
        this->putOnServer(m_binary, m_image);
    }

    void runRows(const QList<Row> &rows)
    {
        this->openUpdateTab();
        const QString confirmation = QStringLiteral("Do you really want to update the mower?");
        const QString failureText = this->rModel() ? QStringLiteral("Update failure.\nPress SPACE to retry.")
                                                   : s(STRINGID_UC_UPDATE_STEPUPDATEFAIL);
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            ++m_run;
            arrangeDefaults();
            row.arrange();
            const int boxesBefore = this->boxes.size();
            const int linesBefore = this->updateLines().size();
            const size_t requestsBefore = this->sim().requestLog().size();
            LogCapture log;
            ASSERT_TRUE(this->startRun());
            ASSERT_TRUE(this->runToEnd(row.authenticate)) << "state " << this->opState();

            QStringList seen;
            for (int i = boxesBefore; i < this->boxes.size(); ++i) {
                if (this->boxes[i].text != confirmation)
                    seen << this->boxes[i].text;
            }
            EXPECT_EQ(seen, row.boxes);
            QStringList expectedLines = row.lines;
            expectedLines.replaceInStrings(QStringLiteral("%BINARY%"), m_binary);
            EXPECT_EQ(this->updateLines().mid(linesBefore), expectedLines);
            const QString steps = this->stepsText();
            EXPECT_TRUE(steps.contains(failureText)) << steps.toStdString();
            if (!row.stepsText.isEmpty()) {
                EXPECT_TRUE(steps.split(QLatin1Char('\n')).contains(row.stepsText) || steps.contains(row.stepsText))
                    << steps.toStdString();
            }
            if (!row.logLine.isEmpty()) {
                EXPECT_TRUE(log.contains(row.logLine)) << row.logLine.toStdString();
            }
            if (!row.controlSteps.isEmpty()) {
                QList<int> control;
                const auto entries = this->sim().requestLog();
                for (size_t i = requestsBefore; i < entries.size(); ++i) {
                    if (entries[i].group == 0x0F && entries[i].command == 0x01 && entries[i].payload.size() == 1)
                        control << static_cast<uint8_t>(entries[i].payload.at(0));
                }
                EXPECT_EQ(control, row.controlSteps);
            }
            EXPECT_EQ(this->operation()->resultIcon()->pixmap(Qt::ReturnByValue).toImage(),
                      this->operation()->failPicture().toImage());
            EXPECT_FALSE(this->window->isBusy()) << "a failed run leaves the window busy";
            EXPECT_EQ(this->window->mainState(), MAIN_UPDATE);
            if (row.check)
                row.check();
        }
    }

    // A run from SPACE that passes, with the whole image on the mower; as after an
    // update, the mower then reports the new revision.
    void expectPassingRun()
    {
        const int passLines = this->updateLines().size();
        const QByteArray revision = this->newRevision().toLatin1();
        this->sim().updateState([revision](mowersim::MowerState &st) { st.revisionAfterUpdate = revision; });
        ASSERT_TRUE(this->startRun());
        ASSERT_TRUE(this->runToEnd(true)) << "state " << this->opState();
        const QStringList lines = this->updateLines().mid(passLines);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.at(0).contains(QLatin1String("Result=\"PASS\""))) << lines.at(0).toStdString();
        EXPECT_EQ(this->sim().state().firmwareImage, paddedToBlocks(this->m_image));
    }

    QString m_binary;
    QByteArray m_image;
    int m_run = 0;
};

}  // namespace update_test
