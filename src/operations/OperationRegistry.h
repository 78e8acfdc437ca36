#pragma once

#include <QList>
#include <QMap>
#include <QtGlobal>

// The objects of one operation family by their registry id, for the whole run. Each
// family's registry adds its own Instance(), catalogue loading and CreateObjects. The
// registry owns its objects: it deletes one that another takes the place of, and all of
// them when it is filled again (a second main window in a test program), so nothing
// from an earlier window lingers.
template <typename Object>
class OperationRegistry
{
public:
    OperationRegistry(const OperationRegistry &) = delete;
    OperationRegistry &operator=(const OperationRegistry &) = delete;

    void Register(int id, Object *object)
    {
        Object *previous = m_objects.value(id, nullptr);
        if (previous != object)
            delete previous;
        m_objects.insert(id, object);
    }
    // Null for an id without an object.
    Object *Lookup(int id) const { return m_objects.value(id, nullptr); }
    QList<int> Ids() const { return m_objects.keys(); }

protected:
    OperationRegistry() = default;
    // The objects live as long as the program: at exit their pages may already be gone
    // with the window, and nothing needs them freed.
    ~OperationRegistry() = default;

    // Called by CreateObjects before it makes the family's objects.
    void DeleteObjects()
    {
        qDeleteAll(m_objects);
        m_objects.clear();
    }

private:
    QMap<int, Object *> m_objects;
};
