// The downloads of both firmware updates with the data folder's Temp folder on a small
// disk: a configuration file or an image that does not fit whole is a download failure
// and never reaches the mower, and files the server states too large, or that yield
// more than their stated size, are refused. With room the same image goes through.
#include "UpdateFailureRows.h"

#include "config/fileManager.h"
#include "config/xml_access.h"
#include "support/SmallFilesystem.h"
#include "update/UpdateImage.h"

#include <memory>

namespace update_test {
namespace {

constexpr int kPage = 4096;
// An image whose last 100 bytes need a page of their own.
constexpr int kImageBytes = 10 * kPage + 100;

template <class Fixture>
class DownloadsToSmallDisk : public FailureRows<Fixture>
{
protected:
    void SetUp() override
    {
        FailureRows<Fixture>::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        m_disk = std::make_unique<SmallFilesystem>(4096, fileManager::tempDir().absolutePath());
        REQUIRE_SMALL_FILESYSTEM(*m_disk);
    }
    void TearDown() override
    {
        m_disk.reset();
        for (const QString &path : m_links)
            QFile::remove(path);
        FailureRows<Fixture>::TearDown();
    }

    QString localImage() const
    {
        return this->rModel() ? UpdateImage::releasePath(this->m_binary) : UpdateImage::tempPath(this->m_binary);
    }
    QString boxFor(bool image) const
    {
        if (this->rModel())
            return image ? QStringLiteral("Failed to get binary from server?")
                         : QStringLiteral("Failed to get update data file from server!");
        return s(image ? STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL
                       : STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEFILEFAIL);
    }
    QString reasonFor(bool image) const
    {
        if (this->rModel())
            return image ? QStringLiteral("Failed to get binary from server.")
                         : QStringLiteral("Failed to get update config file from server.");
        return image ? QStringLiteral("Failed to get update binary file from server!")
                     : QStringLiteral("Failed to get update data file from server!");
    }

    // A run that fails in the download of the image (or, with image false, of the
    // configuration file) after `arrange`, with nothing sent to the mower and no image
    // left on the PC.
    Row downloadFails(const char *name, bool image, const QString &logLine, const std::function<void()> &arrange)
    {
        auto requestsAtStart = std::make_shared<size_t>(0);
        Row row{name,
                [this, arrange, requestsAtStart]() {
                    *requestsAtStart = this->sim().requestLog().size();
                    this->m_image = imageOf(kImageBytes, this->m_run);
                    m_disk->release();
                    arrange();
                },
                {boxFor(image)},
                {},
                logLine,
                {failLine(reasonFor(image)), failLine()},
                {},
                false,
                [this, requestsAtStart]() {
                    expectNothingSentToTheMower(this->sim(), *requestsAtStart);
                    EXPECT_FALSE(QFile::exists(localImage())) << "a cut image stayed on the PC";
                }};
        if (this->rModel())
            row.controlSteps = {0};
        return row;
    }
    // Room for the configuration file and `imagePages` pages of the image.
    std::function<void()> roomFor(int imagePages)
    {
        return [this, imagePages]() {
            this->putDefaultDelivery();
            ASSERT_TRUE(m_disk->fillLeaving(1 + imagePages));
        };
    }
    // The configuration names the image, and the image on the server is a link to `target`.
    std::function<void()> imageLinkedTo(const QString &target)
    {
        return [this, target]() {
            this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision), this->newRevision(),
                                        this->m_binary, this->rModel() ? "ReleaseVersion" : "Description"));
            const QString path = this->serverFolder() + this->m_binary;
            QDir().mkpath(QFileInfo(path).absolutePath());
            ASSERT_TRUE(QFile::link(target, path));
            m_links << path;
        };
    }

    QList<Row> rows()
    {
        return {
            downloadFails("DiskFillsEarly", true, QStringLiteral("File get fail!"), roomFor(2)),
            downloadFails("DiskFillsInTheLastBlock", true, QStringLiteral("File get fail!"), roomFor(10)),
            downloadFails("ConfigurationCutToNothing", false, QStringLiteral("File get fail!"),
                          [this]() {
                              this->putDefaultDelivery();
                              ASSERT_TRUE(m_disk->fill());
                          }),
            downloadFails("ConfigurationLargerThanTaken", false,
                          QStringLiteral("bytes refused: at most %1 bytes are taken.").arg(kExternalXmlMaxBytes),
                          [this]() {
                              this->putDefaultDelivery();
                              this->putConfig(deliveryXml(QString::fromLatin1(this->sim().state().revision),
                                                          this->newRevision(), this->m_binary,
                                                          this->rModel() ? "ReleaseVersion" : "Description")
                                              + QByteArray(kExternalXmlMaxBytes, ' '));
                          }),
            downloadFails("EndlessImage", true, QStringLiteral("Remote path is not a plain file."),
                          imageLinkedTo(QStringLiteral("/dev/zero"))),
            downloadFails("ImageLongerThanItsStatedSize", true, QStringLiteral("grew past its stated"),
                          imageLinkedTo(QStringLiteral("/proc/version"))),
        };
    }

    // After the failures, a run with room for the whole image passes and the mower holds
    // exactly that image.
    void passWithRoom()
    {
        this->openUpdateTab();
        ++this->m_run;
        this->arrangeDefaults();
        this->m_image = imageOf(kImageBytes, this->m_run);
        m_disk->release();
        roomFor(11)();
        this->expectPassingRun();
    }

    std::unique_ptr<SmallFilesystem> m_disk;
    QStringList m_links;
};

using MainUnitDownloads = DownloadsToSmallDisk<UpdateWindowTest>;
using RModelDownloads = DownloadsToSmallDisk<RUpdateWindowTest>;

TEST_F(MainUnitDownloads, OnlyWholeFilesOfBoundedSizeReachTheMower)
{
    REQUIRE_UPDATE_SERVER();
    runRows(rows());
    passWithRoom();
}

TEST_F(RModelDownloads, OnlyWholeFilesOfBoundedSizeReachTheMower)
{
    REQUIRE_UPDATE_SERVER();
    runRows(rows());
    passWithRoom();
}

}  // namespace
}  // namespace update_test
