// Throughput of the frame codec, and the time one request and its reply take over a
// pseudo-terminal against the simulated mower beyond the fixed pause the transport
// makes after writing (the mower needs it before it answers).
#include "BenchSupport.h"
#include "comms/FrameCodec.h"

#include <QElapsedTimer>

namespace {

QByteArray payloadOf(int size)
{
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i)
        payload[i] = static_cast<char>(i * 31 + 7);
    return payload;
}

void BM_FrameEncode(benchmark::State &state)
{
    const QByteArray request = FrameCodec::Request(0x0F, 0x03, payloadOf(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QByteArray frame = FrameCodec::Frame(request);
        benchmark::DoNotOptimize(frame.constData());
    }
    state.SetBytesProcessed(state.iterations() * (request.size() + FrameCodec::kChecksumSize));
}
BENCHMARK(BM_FrameEncode)->Arg(0)->Arg(12)->Arg(232)->Arg(1024);

void BM_FrameCheck(benchmark::State &state)
{
    const QByteArray frame =
        FrameCodec::Frame(FrameCodec::Request(0x07, 0x17, payloadOf(static_cast<int>(state.range(0)))));
    for (auto _ : state)
        benchmark::DoNotOptimize(FrameCodec::ValidFrameSize(frame.constData(), frame.size()));
    state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_FrameCheck)->Arg(12)->Arg(1024);

// A stream of replies of mixed sizes, fed in chunks as a serial port delivers them.
void BM_FrameStreamDecode(benchmark::State &state)
{
    QByteArray stream;
    const int sizes[] = {0, 12, 17, 41, 56, 72, 1024};
    for (int round = 0; round < 20; ++round)
        for (int size : sizes)
            stream += FrameCodec::Frame(FrameCodec::Request(0x07, 0x04, payloadOf(size)));
    const int chunk = static_cast<int>(state.range(0));
    int frames = 0;
    for (auto _ : state) {
        FrameCodec codec;
        QByteArray frame;
        bool ok = false;
        for (int at = 0; at < stream.size(); at += chunk) {
            codec.Append(stream.mid(at, chunk));
            while (codec.TakeFrame(&frame, &ok))
                frames += ok ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(frames);
    state.SetBytesProcessed(state.iterations() * stream.size());
}
BENCHMARK(BM_FrameStreamDecode)->Arg(64)->Arg(4096);

#ifdef YAVO_HAVE_MOWER_SIM
// One battery request and its reply over the pseudo-terminal. Reported per request:
// p50 and p99 of the time beyond the transport's pause after the write.
void BM_RequestReplyOverPty(benchmark::State &state)
{
    bench::SimulatedLink link;
    if (!link.open(state))
        return;
    std::vector<double> beyondMs;
    int failures = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        BatteryStatus battery;
        if (!link.commands().GetBatteryStatus(battery))
            ++failures;
        beyondMs.push_back(timer.nsecsElapsed() / 1e6 - Comms::kWritePauseMs);
    }
    bench::reportPercentiles(state, "beyond_wait", beyondMs);
    state.counters["fixed_wait_ms"] = Comms::kWritePauseMs;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_RequestReplyOverPty)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
