// What the updates do with outside input and a failing link: a Binary path that leads
// out of the update folder or to anything but a plain local file, an image the mower
// cannot take and a configuration file that is no configuration are refused before the
// mower hears of them; an unplug, a refused block or a silent mower during the transfer
// fails the run cleanly and the next run on the same mower passes; End and the window's
// close wait while blocks are written, and the progress bar is drawn meanwhile.
#include "UpdateFailureRows.h"

#include "config/fileManager.h"
#include "update/UpdateImage.h"

#include <QEvent>
#include <QObject>
#include <QTimer>

namespace update_test {
namespace {

// No file of this stem anywhere in the data folder or beside it.
void expectNoFileNamed(const QString &stem)
{
    // Looks in the data folder, its parent and the temp folder, because a path that climbs out
    // lands beside or above the folder meant for it. entryList does not descend, so a path that
    // could land deeper needs its own folder added to the loop.
    const QDir data = fileManager::baseDir;
    QDir parent = data;
    parent.cdUp();
    for (const QDir &dir : {data, parent, fileManager::tempDir()}) {
        EXPECT_TRUE(dir.entryList({stem + QLatin1Char('*')}, QDir::Files).isEmpty())
            << stem.toStdString() << " written in " << dir.absolutePath().toStdString();
    }
}

// Builds tables of rows that FailureRows runs one after another. The base depends on the template
// parameter, so its members are reached through this->; a bare name would not be looked up there.
template <class Fixture>
class Refusals : public FailureRows<Fixture>
{
protected:
    QList<Row> pathRows()
    {
        QList<Row> rows;
        // Each path breaks a different rule. The second goes into Releases, back to the root and
        // then one level above it; the fifth hides its climb behind backslashes; the seventh is a
        // plain path except for the line feed at its end.
        QStringList binaries{QStringLiteral("/../escape_a.bin"), QStringLiteral("/Releases/../../escape_b.bin"),
                             QStringLiteral("escape_c.bin"), QStringLiteral("/Releases/OstrelS/"),
                             QStringLiteral("/fw\\..\\..\\escape_d.bin"), QStringLiteral("/fw/.."),
                             QStringLiteral("/fw/escape_e.bin\n")};
        // Tried for the R model alone, as the eighth path, so the main unit's table ends at seven
        // rows.
        if (this->rModel())
            binaries << QStringLiteral("/fw/deeper/escape_f.bin");
        // Matched to the paths by index, so both lists must keep the same order. The main unit
        // uses the first seven names, the R model all eight.
        static const char *const names[] = {"ClimbsOut",      "ClimbsOutOfReleases", "NoLeadingSlash",
                                            "EndsInAFolder",  "BackslashesInTheName", "EndsInDotDot",
                                            "ControlCharacter", "RModelFolderBelowTemp"};
        const QString noUpdate = this->rModel() ? QStringLiteral("<< No SW update available. >>")
                                                : s(STRINGID_UC_UPDATE_STEP_NOUPDATEAVAILABLE);
        for (int i = 0; i < binaries.size(); ++i) {
            const QString binary = binaries.at(i);
            // Both lambdas run long after this pass of the loop has ended, so the count lives on
            // the heap and each lambda holds a share of it. A captured reference to a local would
            // dangle, and a plain copy would not carry the number from the first lambda to the
            // second.
            auto requestsAtStart = std::make_shared<size_t>(0);
            Row row{names[i],
                    [this, binary, requestsAtStart]() {
                        *requestsAtStart = this->sim().requestLog().size();
                        // The revision is read from the simulator when the row runs, not when the
                        // table is built, so the delivery matches the mower and the binary path is
                        // what gets it refused.
                        this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision),
                                                    this->newRevision(), binary,
                                                    this->rModel() ? "ReleaseVersion" : "Description"));
                    },
                    {},
                    noUpdate,
                    QStringLiteral("Refused update binary path"),
                    {failLine()},
                    {},
                    false,
                    [this, requestsAtStart]() {
                        expectNothingSentToTheMower(this->sim(), *requestsAtStart);
                        // The stem covers escape_a to escape_f, so a file left by one row also
                        // fails the rows after it. The first failing row is the one to look at.
                        expectNoFileNamed(QStringLiteral("escape_"));
                        EXPECT_TRUE(this->updateFileText().isEmpty());
                    }};
            // The tables are shared by both operations; a refused delivery leaves a control step
            // of 0 in the R model's rows alone.
            if (this->rModel())
                row.controlSteps = {0};
            rows << row;
        }
        return rows;
    }

    QList<Row> sizeRows()
    {
        const QString boxText = this->rModel() ? QStringLiteral("Failed to get binary from server?")
                                               : s(STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL);
        // A failed download is reported by two result lines, the one with this reason first and
        // then the general one. A refused path gives just the general line.
        const QString line = this->rModel() ? failLine(QStringLiteral("Failed to get binary from server."))
                                            : failLine(QStringLiteral("Failed to get update binary file from server!"));
        QList<Row> rows;
        // The two sizes lie just outside the accepted range, one at each end: no bytes at all, and
        // one byte more than kMaxImageBytes.
        const struct {
            const char *name;
            qint64 size;
        } sizes[] = {{"EmptyImage", 0}, {"ImageLargerThanTheMowerTakes", UpdateImage::kMaxImageBytes + 1}};
        for (const auto &c : sizes) {
            // Copied out of the array because the lambdas outlive it.
            const qint64 size = c.size;
            auto requestsAtStart = std::make_shared<size_t>(0);
            rows << Row{c.name,
                        [this, size, requestsAtStart]() {
                            *requestsAtStart = this->sim().requestLog().size();
                            this->m_image = imageOf(static_cast<int>(size));
                            this->putDefaultDelivery();
                        },
                        {boxText},
                        {},
                        QStringLiteral("(UpdateImage) Image of %1 bytes refused").arg(size),
                        {line, failLine()},
                        {},
                        false,
                        [this, requestsAtStart]() {
                            expectNothingSentToTheMower(this->sim(), *requestsAtStart);
                            // The two operations keep their local copy in different places, so the
                            // check has to ask for the path that belongs to the model.
                            const QString local = this->rModel() ? UpdateImage::releasePath(this->m_binary)
                                                                 : UpdateImage::tempPath(this->m_binary);
                            EXPECT_FALSE(QFile::exists(local)) << "a refused image stayed on the PC";
                        }};
            if (this->rModel())
                rows.last().controlSteps = {0};
        }
        return rows;
    }

    QList<Row> malformedRows()
    {
        const QString noUpdate = this->rModel() ? QStringLiteral("<< No SW update available. >>")
                                                : s(STRINGID_UC_UPDATE_STEP_NOUPDATEAVAILABLE);
        // Broken in different ways: no markup at all, XML cut off inside an element, and
        // well-formed XML whose Binary stands outside any delivery. The technician sees the same
        // text as when no update is available.
        const struct {
            const char *name;
            const char *bytes;
        } files[] = {
            {"NotXml", "Binary=/Releases/OstrelS/x.bin"},
            {"Truncated", "<?xml version=\"1.0\"?><SwUpdate><Deliveries><G><D><Revision>"},
            {"EmptyFile", ""},
            {"BinaryWithoutDeliveries", "<SwUpdate><Binary>/Releases/OstrelS/x.bin</Binary></SwUpdate>"},
        };
        QList<Row> rows;
        for (const auto &f : files) {
            const QByteArray bytes(f.bytes);
            // The row stops after seven values; the members behind them keep their defaults, so
            // these rows bring no closing check of their own.
            rows << Row{f.name, [this, bytes]() { this->putConfig(bytes); }, {}, noUpdate, {}, {failLine()}, {}};
            if (this->rModel())
                rows.last().controlSteps = {0};
        }
        return rows;
    }

    QString updateFileText() const
    {
        return this->rModel() ? this->almR()->updateFileField()->text() : this->almMain()->updateFileField()->text();
    }
};

using MainUnitRefusals = Refusals<UpdateWindowTest>;
using RModelRefusals = Refusals<RUpdateWindowTest>;

// Thirteen rows: seven paths, two sizes and four files.
TEST_F(MainUnitRefusals, PathsSizesAndBrokenFilesNeverReachTheMower)
{
    REQUIRE_UPDATE_SERVER();
    runRows(pathRows() + sizeRows() + malformedRows());
}

// Fourteen rows, one more than the main unit, for the folder below the temp folder.
TEST_F(RModelRefusals, PathsSizesAndBrokenFilesNeverReachTheMower)
{
    REQUIRE_UPDATE_SERVER();
    runRows(pathRows() + sizeRows() + malformedRows());
}

// ---- The link during the transfer ----------------------------------------------------

template <class Fixture>
class TransferFaults : public FailureRows<Fixture>
{
protected:
    // A run that fails in the transfer, then a run from SPACE that passes with the whole
    // image on the same mower.
    void failThenPass(const char *name, const std::function<void()> &fault, const std::function<void()> &mend)
    {
        // The helper is called several times from one test, so the trace tells which fault a
        // failure belongs to.
        SCOPED_TRACE(name);
        // The Upgrade button again, as after an update the mower reports its new revision.
        this->openUpdateTab();
        ++this->m_run;
        this->arrangeDefaults();
        // 6000 bytes fill six blocks of 1024, the last one padded, so a count below six further
        // down means the transfer stopped early.
        this->m_image = imageOf(6000, this->m_run);
        this->putDefaultDelivery();
        // Set last before the run, so that nothing in the arrangement above can undo the fault.
        fault();
        // Result lines pile up over the runs of a test; skipping those already there leaves the
        // lines of this run.
        const int linesBefore = this->updateLines().size();
        LogCapture log;
        ASSERT_TRUE(this->startRun());
        ASSERT_TRUE(this->runToEnd(false)) << "state " << this->opState();
        EXPECT_EQ(this->updateLines().mid(linesBefore), (QStringList{failLine(), failLine()}));
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to transfer image to ALM.")));
        EXPECT_FALSE(this->window->isBusy());
        EXPECT_LT(this->sim().state().firmwareBlocks, 6);
        // Checks what the fault left behind and brings the link back where it was lost, which has
        // to happen before the passing run. An ASSERT inside it leaves only the lambda, so the
        // passing run is still tried.
        mend();

        this->expectPassingRun();
    }

    void reconnectAfterUnplug()
    {
        // The old link has to be fully closed before the plug goes back in, so that connectMower
        // starts from an idle connection.
        ASSERT_TRUE(waitUntil([this] { return this->window->connection().State() == CONNECT_IDLE; }, kConnectWaitMs));
        ASSERT_TRUE(this->sim().replug());
        ASSERT_TRUE(this->connectMower());
    }
};

using MainUnitTransferFaults = TransferFaults<UpdateWindowTest>;
using RModelTransferFaults = TransferFaults<RUpdateWindowTest>;

TEST_F(MainUnitTransferFaults, UnplugRefusedBlockAndSilenceFailCleanlyAndTheNextRunPasses)
{
    REQUIRE_UPDATE_SERVER();
    failThenPass(
        "UnplugAfterTheThirdBlock",
        [this] { sim().runTimeline(mowersim::OperatorTimeline().whenRead(0x0F, 0x03, 3).act(QStringLiteral("unplug"))); },
        [this] {
            EXPECT_TRUE(sawBox(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)));
            reconnectAfterUnplug();
        });
    // Blocks one and two are stored and the third is refused, so the count must stay at two. The
    // link survives this fault, so nothing is reconnected.
    failThenPass(
        "ThirdBlockRefused", [this] { sim().updateState([](mowersim::MowerState &st) { st.refusedBlock = 3; }); },
        [this] { EXPECT_EQ(sim().state().firmwareBlocks, 2) << "a block was sent after the refused one"; });
    // The window closes the link to a mower that does not answer and says so; the
    // technician connects again.
    failThenPass(
        "SilentMower", [this] { sim().setFault(0x0F, 0x03, mowersim::FaultKind::Silence); },
        [this] {
            EXPECT_TRUE(sawBox(languages::getString(STRINGID_MOWER_DISCONNECTED_CONTENT)));
            // No replug here: the simulated mower was never unplugged, only the link to it was
            // closed.
            ASSERT_TRUE(waitUntil([this] { return window->connection().State() == CONNECT_IDLE; }, kConnectWaitMs));
            ASSERT_TRUE(connectMower());
        });
}

TEST_F(RModelTransferFaults, UnplugAfterTheConfirmationFailsCleanlyAndTheNextRunPasses)
{
    REQUIRE_UPDATE_SERVER();
    failThenPass(
        "UnplugAfterTheThirdBlock",
        [this] { sim().runTimeline(mowersim::OperatorTimeline().whenRead(0x0F, 0x03, 3).act(QStringLiteral("unplug"))); },
        [this] { reconnectAfterUnplug(); });
}

// ---- While blocks are written --------------------------------------------------------

// Counts the paints of the progress bar and what it showed at each.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QProgressBar *bar) : m_bar(bar) { bar->installEventFilter(this); }
    // Returns false so that the paint still reaches the bar; true would swallow it and the bar
    // would never be drawn.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar && event->type() == QEvent::Paint)
            values << m_bar->value();
        return false;
    }
    // One entry per paint, repeats included, in the order drawn.
    QList<int> values;

private:
    QProgressBar *m_bar;
};

template <class Fixture>
class WhileWriting : public FailureRows<Fixture>
{
protected:
    // Presses End and closes the window from a timer that fires while the run's own event loop is
    // turning, then checks that neither took effect and that the transfer still finished.
    void endAndCloseWait()
    {
        // A hidden window gets no paint events, and its visibility after the close would prove
        // nothing.
        this->window->show();
        this->openUpdateTab();
        this->arrangeDefaults();
        // Forty blocks, so that the timer has room to strike between the fifth and the last.
        this->m_image = imageOf(40 * 1024);
        this->putDefaultDelivery();
        const QByteArray revision = this->newRevision().toLatin1();
        this->sim().updateState([revision](mowersim::MowerState &st) { st.revisionAfterUpdate = revision; });
        PaintWatch paints(this->operation()->progressBar());
        bool tried = false;
        int blocksWhenTried = 0;
        // This and the state below start with values that fail the checks, so an attempt that
        // never happened cannot pass for a good one.
        bool closeAccepted = true;
        int stateAfterEnd = -1;
        // Declared after the variables its lambda captures by reference, so it is destroyed before
        // them, also when an ASSERT returns early.
        QTimer hands;
        hands.setInterval(5);
        QObject::connect(&hands, &QTimer::timeout, [&] {
            const int blocks = this->sim().state().firmwareBlocks;
            if (tried || blocks < 5)
                return;
            // Set before the key and the close, so that a tick arriving while they are handled
            // does not try again.
            tried = true;
            blocksWhenTried = blocks;
            QTest::keyClick(this->window.get(), Qt::Key_E);
            // Read before the close is tried, so that it shows the effect of the key alone.
            stateAfterEnd = this->window->mainState();
            closeAccepted = this->window->close();
        });
        hands.start();
        ASSERT_TRUE(this->startRun());
        ASSERT_TRUE(this->runToEnd(true)) << "state " << this->opState();
        hands.stop();

        ASSERT_TRUE(tried) << "the transfer ended before the technician could try";
        EXPECT_LT(blocksWhenTried, 40) << "End and close came after the transfer";
        EXPECT_EQ(stateAfterEnd, MAIN_UPDATE) << "End was taken while blocks were written";
        EXPECT_FALSE(closeAccepted) << "the window closed while blocks were written";
        EXPECT_TRUE(this->window->isVisible());
        EXPECT_EQ(this->sim().state().firmwareImage, paddedToBlocks(this->m_image));
        EXPECT_TRUE(this->updateLines().last().contains(QLatin1String("Result=\"PASS\"")));
        QList<int> during;
        // Counts distinct values strictly between 30 and 70. Paints at 30, 31, 31, 45 and 70 would
        // count as two, 31 and 45.
        for (int v : paints.values) {
            if (v > 30 && v < 70 && !during.contains(v))
                during << v;
        }
        EXPECT_GE(during.size(), 5) << "the bar was not drawn while the blocks went out";
        // With the run over, End is taken again.
        QTest::keyClick(this->window.get(), Qt::Key_E);
        // Stopped so that no later tick acts on the finished state while the test ends.
        this->window->mainTimer().stop();
        EXPECT_EQ(this->window->mainState(), MAIN_FINISH);
    }
};

using MainUnitWhileWriting = WhileWriting<UpdateWindowTest>;
using RModelWhileWriting = WhileWriting<RUpdateWindowTest>;

TEST_F(MainUnitWhileWriting, EndAndCloseWaitAndTheProgressBarIsDrawn)
{
    REQUIRE_UPDATE_SERVER();
    endAndCloseWait();
}

TEST_F(RModelWhileWriting, EndAndCloseWaitAndTheProgressBarIsDrawn)
{
    REQUIRE_UPDATE_SERVER();
    endAndCloseWait();
}

}  // namespace
}  // namespace update_test
