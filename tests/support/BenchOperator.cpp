/*
 * Turns bench actions into lines of text and ties them to reads of a simulated mower. The list
 * builders touch no timeline; onEachRead takes a finished list and adds its lines in order, so the
 * list's order is the order of the actions.
 */
#include "support/BenchOperator.h"

namespace bench_operator {

mowersim::OperatorTimeline &onEachRead(mowersim::OperatorTimeline &timeline, uint8_t command,
                                       const QStringList &lines)
{
    for (const QString &line : lines)
        timeline.whenRead(0x07, command).act(line);
    return timeline;
}

QStringList keyPresses(const QList<int> &keys)
{
    QStringList lines;
    // A key gives two lines and so needs two reads: {3, 5} becomes key 3 down, key 3 up, key 5
    // down, key 5 up.
    for (int key : keys)
        lines << QStringLiteral("key %1 down").arg(key) << QStringLiteral("key %1 up").arg(key);
    return lines;
}

QStringList stopButtonCycles(int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << QStringLiteral("stop press") << QStringLiteral("stop release");
    return lines;
}

QStringList liftAndPutDown()
{
    return {QStringLiteral("lift"), QStringLiteral("down")};
}

QStringList tiltFourSides()
{
    QStringList lines;
    for (const char *side : {"left", "front", "right", "rear"})
        lines << QStringLiteral("tilt %1").arg(QLatin1String(side)) << QStringLiteral("level");
    return lines;
}

QStringList bumpFourSides()
{
    QStringList lines;
    for (const char *side : {"front", "rear", "left", "right"})
        lines << QStringLiteral("bump %1 down").arg(QLatin1String(side)) << QStringLiteral("bump %1 up").arg(QLatin1String(side));
    return lines;
}

} // namespace bench_operator
