#pragma once

#include <QList>
#include <QMap>

// The objects of one operation family by their registry id, for the whole run. Each
// family's registry adds its own Instance(), catalogue loading and CreateObjects; the
// objects are never deleted.
template <typename Object>
class OperationRegistry
{
public:
    // A key already present gets the new object.
    void Register(int id, Object *object) { m_objects.insert(id, object); }
    // Null for an id without an object.
    Object *Lookup(int id) const { return m_objects.value(id, nullptr); }
    QList<int> Ids() const { return m_objects.keys(); }

protected:
    OperationRegistry() = default;

private:
    QMap<int, Object *> m_objects;
};
