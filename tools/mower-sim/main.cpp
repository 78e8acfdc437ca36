// yavo-mower-sim: a simulated mower behind a pseudo-terminal, for the demo and for
// trying the tool without a mower. Runs until SIGINT or SIGTERM; SIGUSR1 pulls the cable
// or plugs it in again, SIGUSR2 reboots the mower. The technician's hands are on its
// standard input: one operator action a line ("key 3", "lift", "dock", ...; "help").
#include "MowerSim.h"
#include "OperatorGuide.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>

namespace {

std::mutex outputLock;

// The serial number a mower of this model carries, as the tool checks it: ten ASCII
// digits for the R model, nine for the others, "60" at positions 3 and 4 for the
// Zarbe models. A demo mower with another number would be refused at the serial-number
// question or shown with a number no technician could type.
bool serialFitsModel(int type, const QString &serial)
{
    const int length = type == 2 ? 10 : 9;
    if (serial.size() != length)
        return false;
    for (QChar c : serial) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !(type == 4 || type == 5) || serial.mid(3, 2) == QLatin1String("60");
}

void printLine(std::FILE *stream, const QString &text)
{
    std::lock_guard<std::mutex> lock(outputLock);
    std::fprintf(stream, "%s\n", qPrintable(text));
    std::fflush(stream);
}

// Reads operator actions until the input ends; a closed input (the simulator started in
// the background) only ends the reading, never the mower.
void readOperatorActions(mowersim::MowerSim &sim, int type)
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const QString text = QString::fromLocal8Bit(line.c_str()).trimmed();
        if (text.isEmpty())
            continue;
        if (text == QLatin1String("help")) {
            // The list of actions comes last, ending in its own line, so it is what stays
            // on screen and a reader of the output knows where the answer ends.
            printLine(stdout, QStringLiteral("%1Operator actions, one a line:\n%2  help%3show this list")
                                  .arg(mowersim::operatorGuide(type), mowersim::operatorActionHelp())
                                  .arg(QString(38, QLatin1Char(' '))));
            continue;
        }
        QString message;
        if (sim.act(text, &message))
            printLine(stdout, QStringLiteral("ok: %1").arg(message));
        else
            printLine(stdout, QStringLiteral("error: %1").arg(message));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t handledSignals;
    sigemptyset(&handledSignals);
    sigaddset(&handledSignals, SIGINT);
    sigaddset(&handledSignals, SIGTERM);
    sigaddset(&handledSignals, SIGUSR1);
    sigaddset(&handledSignals, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &handledSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("yavo-mower-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated mower on a pseudo-terminal."));
    parser.addHelpOption();
    const QCommandLineOption typeOption(QStringLiteral("type"), QStringLiteral("Model type 1 to 8 (2 is the R model)."),
                                        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption serialOption(QStringLiteral("serial"),
                                          QStringLiteral("Serial number valid for the model: 9 digits, 10 for the R "
                                                         "model (type 2), \"60\" at positions 3 and 4 for types 4 and 5."),
                                          QStringLiteral("text"));
    const QCommandLineOption linkOption(QStringLiteral("link"), QStringLiteral("Place a symlink to the device here."),
                                        QStringLiteral("path"));
    const QCommandLineOption buttonOption(QStringLiteral("button-delay"),
                                          QStringLiteral("Press the mower's buttons this long after the handshake; -1 never."),
                                          QStringLiteral("ms"), QStringLiteral("1500"));
    const QCommandLineOption revisionOption(QStringLiteral("revision"), QStringLiteral("Revision text of the handshake."),
                                            QStringLiteral("text"));
    const QCommandLineOption rebootOption(QStringLiteral("reboot-silence"), QStringLiteral("How long a reboot keeps the mower silent."),
                                          QStringLiteral("ms"), QStringLiteral("3000"));
    const QCommandLineOption openOption(QStringLiteral("no-auth"), QStringLiteral("Answer every request without a handshake."));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Print every request."));
    const QCommandLineOption minimumOption(QStringLiteral("minimum-replies"),
                                           QStringLiteral("Answer with the smallest replies the tool must accept."));
    parser.addOptions({typeOption, serialOption, linkOption, buttonOption, revisionOption, rebootOption, openOption,
                       verboseOption, minimumOption});
    parser.process(app);

    mowersim::MowerSimConfig config;
    bool ok = false;
    config.type = parser.value(typeOption).toInt(&ok);
    if (!ok || config.type < 1 || config.type > 8) {
        std::fprintf(stderr, "yavo-mower-sim: --type must be 1 to 8\n");
        return 2;
    }
    config.serial = parser.value(serialOption);
    if (parser.isSet(serialOption) && !serialFitsModel(config.type, config.serial)) {
        std::fprintf(stderr,
                     "yavo-mower-sim: --serial takes a serial number valid for type %d: %s\n", config.type,
                     config.type == 2 ? "10 digits"
                     : config.type == 4 || config.type == 5 ? "9 digits with \"60\" at positions 3 and 4 (123604567)"
                                                            : "9 digits");
        return 2;
    }
    config.buttonDelayMs = parser.value(buttonOption).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "yavo-mower-sim: --button-delay must be a number of ms\n");
        return 2;
    }
    config.rebootSilenceMs = qMax(0, parser.value(rebootOption).toInt());
    config.linkPath = parser.value(linkOption);
    config.revision = parser.value(revisionOption);
    config.requireAuthentication = !parser.isSet(openOption);
    config.verbose = parser.isSet(verboseOption);
    config.replyShape = parser.isSet(minimumOption) ? mowersim::ReplyShape::Minimum : mowersim::ReplyShape::Full;

    mowersim::MowerSim sim(config);
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "yavo-mower-sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(sim.devicePath()));
    if (!config.linkPath.isEmpty())
        std::printf("link %s\n", qPrintable(config.linkPath));
    std::fflush(stdout);
    std::thread(readOperatorActions, std::ref(sim), config.type).detach();

    for (;;) {
        int received = 0;
        if (sigwait(&handledSignals, &received) != 0 || received == SIGINT || received == SIGTERM)
            break;
        if (received == SIGUSR2) {
            sim.reboot();
        } else if (sim.isPlugged()) {
            sim.unplug();
            printLine(stdout, QStringLiteral("unplugged"));
        } else if (sim.replug(&error)) {
            printLine(stdout, sim.devicePath());
        } else {
            printLine(stderr, QStringLiteral("yavo-mower-sim: %1").arg(error));
        }
    }
    sim.stop();
    return 0;
}
