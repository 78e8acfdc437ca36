#pragma once

#include <QMap>
#include <QReadWriteLock>
#include <QString>

// The map from key number to text that both configuration stores keep. The back-end
// and manuals threads read while the GUI thread writes, so every access is locked.
class config_value_map
{
public:
    // The stored text, or an empty text when the key is absent.
    QString value(int key) const;
    // True only when the key is present and its text is exactly "true".
    bool isTrue(int key) const;
    bool contains(int key) const;
    int size() const;
    void setValue(int key, const QString &text);
    // Stores all values in one step, so a reader sees either none or all of them.
    void setValues(const QMap<int, QString> &values);
    void clear();
    void replaceAll(const QMap<int, QString> &values);

private:
    mutable QReadWriteLock m_lock;
    QMap<int, QString> m_values;
};
