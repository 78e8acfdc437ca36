#pragma once

// What the benchmark programs share: the simulated mower behind a pseudo-terminal,
// opened as the tool opens the mower's serial port; percentiles of the timings taken;
// the program's main.
#include "comms/ALM_Commands.h"
#include "comms/Comms.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef YAVO_HAVE_MOWER_SIM
#include "mower-sim/MowerSim.h"
#endif

namespace bench {

// The sample below which the share p (0 to 1) of `samples` lies; 0 without samples.
inline double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const size_t at = std::min(samples.size() - 1, static_cast<size_t>(p * (samples.size() - 1) + 0.5));
    return samples[at];
}

// p50 and p99 of `samplesMs` as the counters <name>_p50_ms and <name>_p99_ms.
inline void reportPercentiles(benchmark::State &state, const std::string &name, const std::vector<double> &samplesMs)
{
    state.counters[name + "_p50_ms"] = percentile(samplesMs, 0.50);
    state.counters[name + "_p99_ms"] = percentile(samplesMs, 0.99);
}

#ifdef YAVO_HAVE_MOWER_SIM
// The simulated mower (without authentication) and the link to it. A benchmark that
// cannot open it is skipped with the reason.
class SimulatedLink
{
public:
    SimulatedLink() : m_sim(config()), m_commands(&m_link) {}
    ~SimulatedLink() { m_comms.Close(); }

    bool open(benchmark::State &state)
    {
        QString error;
        if (!m_sim.start(&error)) {
            state.SkipWithError(error.toUtf8().constData());
            return false;
        }
        m_comms.start();
        if (!m_comms.Open(m_sim.portName())) {
            state.SkipWithError("cannot open the simulated mower's port");
            return false;
        }
        return true;
    }

    mowersim::MowerSim &sim() { return m_sim; }
    ALM_Commands &commands() { return m_commands; }

private:
    static mowersim::MowerSimConfig config()
    {
        mowersim::MowerSimConfig config;
        config.requireAuthentication = false;
        return config;
    }

    mowersim::MowerSim m_sim;
    Comms m_comms;
    I_Comms *m_link = &m_comms;
    ALM_Commands m_commands;
};
#endif

// The main of every benchmark program; the link's objects need a Qt application.
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

} // namespace bench
