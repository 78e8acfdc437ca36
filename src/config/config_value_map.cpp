/*
 * Keeps a map from number to text behind one read-write lock: queries share the lock, changes hold
 * it alone.
 */
#include "config/config_value_map.h"

QString config_value_map::value(int key) const
{
    QReadLocker locker(&m_lock);
    return m_values.value(key);
}

bool config_value_map::isTrue(int key) const
{
    QReadLocker locker(&m_lock);
    // One lookup answers both questions; calling contains() and then value() would lock twice and
    // let a writer change the key in between.
    const auto it = m_values.constFind(key);
    return it != m_values.constEnd() && *it == QLatin1String("true");
}

bool config_value_map::contains(int key) const
{
    QReadLocker locker(&m_lock);
    return m_values.contains(key);
}

int config_value_map::size() const
{
    QReadLocker locker(&m_lock);
    return m_values.size();
}

void config_value_map::setValue(int key, const QString &text)
{
    QWriteLocker locker(&m_lock);
    m_values.insert(key, text);
}

void config_value_map::setValues(const QMap<int, QString> &values)
{
    QWriteLocker locker(&m_lock);
    // Merges, unlike replaceAll(): a key already stored takes the new text, and keys absent from
    // the argument stay.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        m_values.insert(it.key(), it.value());
}

void config_value_map::clear()
{
    QWriteLocker locker(&m_lock);
    m_values.clear();
}

void config_value_map::replaceAll(const QMap<int, QString> &values)
{
    QWriteLocker locker(&m_lock);
    m_values = values;
}
