// The firmware image to the simulated mower over a pseudo-terminal, as the update sends
// it: 256 KiB in 1024-byte blocks. Reported per block: p50 and p99 of the time beyond
// the transport's fixed pause after each write, and the whole transfer against
// blocks x that pause. Target: below 1 ms at the median, so the transfer takes within
// 5% of blocks x 40 ms.
#include "BenchSupport.h"
#include "update/UpdateImage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

#ifdef YAVO_HAVE_MOWER_SIM
constexpr int kImageBytes = 256 * 1024;

void BM_TransferImageToTheMower(benchmark::State &state)
{
    bench::SimulatedLink link;
    if (!link.open(state))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the image");
            return;
        }
        QByteArray image(kImageBytes, '\0');
        for (int i = 0; i < image.size(); ++i)
            image[i] = static_cast<char>(i * 131 + 17);
        file.write(image);
    }
    ALM_Commands &commands = link.commands();
    std::vector<double> beyondMs;
    double wholeBeyondPercent = 0;
    int failures = 0;
    for (auto _ : state) {
        commands.ControlFirmwareUpdate(1);
        QElapsedTimer whole;
        QElapsedTimer block;
        whole.start();
        block.start();
        bool opened = false;
        const bool sent = UpdateImage::send(
            commands, path, nullptr,
            [&](qint64, qint64) {
                beyondMs.push_back(block.nsecsElapsed() / 1e6 - Comms::kWritePauseMs);
                block.restart();
            },
            opened);
        const double blocks = kImageBytes / UpdateImage::kBlockBytes;
        const double fixedMs = blocks * Comms::kWritePauseMs;
        wholeBeyondPercent = 100.0 * (whole.nsecsElapsed() / 1e6 - fixedMs) / fixedMs;
        if (!sent || link.sim().state().firmwareBlocks != blocks)
            ++failures;
    }
    bench::reportPercentiles(state, "block_beyond_wait", beyondMs);
    state.counters["transfer_beyond_fixed_pct"] = wholeBeyondPercent;
    state.counters["fixed_wait_ms"] = Comms::kWritePauseMs;
    state.counters["blocks"] = kImageBytes / UpdateImage::kBlockBytes;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_TransferImageToTheMower)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
