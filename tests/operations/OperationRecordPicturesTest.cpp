#include "operations/variants/Operation_Families.h"
#include "operations/variants/SettingRecords.h"
#include "operations/variants/UpdateRecords.h"
#include "operations/variants/WorkRecords.h"
#include "settings/E_SettingObjectID.h"
#include "work/E_WorkObjectID.h"

#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

namespace {

QStringList picturesOf(const OperationRecord &r)
{
    return QStringList{r.picture, r.icon1, r.icon2, r.icon3} + r.stepPictures;
}

QStringList picturesOf(const UpdateRecord &r)
{
    return QStringList{r.picture, r.icon1, r.icon2, r.icon3};
}

// Every record of the three operation families: the records their rule tables hand to
// each type, the empty defaults and the records the operations are made with.
template <typename Record>
void forEveryRecord(const QVector<Operation_Variant_Rule<Record>> &rules, const Record &empty,
                    const std::function<void(const Record &, const QString &)> &visit)
{
    visit(empty, QStringLiteral("empty default"));
    for (const auto &rule : rules) {
        for (int type = 0; type < Operation_Variant_Rule<Record>::kTypes; ++type) {
            if (const Record *r = rule.RecordFor(type))
                visit(*r, QStringLiteral("id %1 type %2").arg(rule.objectId).arg(type));
        }
    }
}

// A picture a record names but the resources lack shows as an empty frame on the
// operation's page, which nothing else notices; this loads every path as stored.
TEST(OperationRecordPictures, EveryPathOfEveryRecordLoads)
{
    QSet<QString> checked;
    auto check = [&checked](const QStringList &paths, const QString &where) {
        for (const QString &path : paths) {
            if (path.isEmpty() || checked.contains(path))
                continue;
            checked.insert(path);
            EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString() << " (" << where.toStdString() << ")";
        }
    };
    forEveryRecord<OperationRecord>(Setting_Family::Rules(), Setting_Family::EmptyRecord(),
                                    [&](const OperationRecord &r, const QString &w) { check(picturesOf(r), "setting " + w); });
    forEveryRecord<UpdateRecord>(Update_Family::Rules(), Update_Family::EmptyRecord(),
                                 [&](const UpdateRecord &r, const QString &w) { check(picturesOf(r), "update " + w); });
    forEveryRecord<OperationRecord>(Work_Family::Rules(), Work_Family::EmptyRecord(),
                                    [&](const OperationRecord &r, const QString &w) { check(picturesOf(r), "work " + w); });
    for (const auto &rule : Setting_Family::Rules())
        check(picturesOf(settingConstructorRecord(rule.objectId)), QStringLiteral("setting constructor %1").arg(rule.objectId));
    for (int id : {WORKID_REPLACE_MAIN_MODULE, WORKID_CALIBRATE_LDC, WORKID_COMMS_MODULE_EXCHANGE})
        check(picturesOf(workConstructorRecord(id)), QStringLiteral("work constructor %1").arg(id));
    check(picturesOf(updateConstructorRecord()), QStringLiteral("update constructor"));
    EXPECT_GT(checked.size(), 30);
}

}  // namespace
