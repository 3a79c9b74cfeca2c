#pragma once
// The by-name field table of a record class: reply key -> how to store its
// value on the record. A record class lists its fields once; the model base
// looks keys up here instead of comparing them one by one.
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>

namespace VMFields {

// Text fields take texts and numbers (the server sends some identifiers as
// numbers); lists and objects cannot be stored as text.
bool toText(const QVariant &value, QString &out);
// Integer fields take numbers and numeric texts.
bool toInt(const QVariant &value, int &out);
bool toDouble(const QVariant &value, double &out);

} // namespace VMFields

template <class T>
class VMFieldTable {
public:
    // Stores a value on a record; false when the value does not fit the field.
    using Setter = std::function<bool(T &, const QVariant &)>;

    struct Entry {
        Entry(const char *key, Setter set) : key(QString::fromLatin1(key)), set(std::move(set)) { }
        Entry(const char *key, QString T::*field)
            : Entry(key, [field](T &record, const QVariant &value) { return VMFields::toText(value, record.*field); })
        {
        }
        Entry(const char *key, int T::*field)
            : Entry(key, [field](T &record, const QVariant &value) { return VMFields::toInt(value, record.*field); })
        {
        }
        Entry(const char *key, double T::*field)
            : Entry(key, [field](T &record, const QVariant &value) { return VMFields::toDouble(value, record.*field); })
        {
        }
        QString key;
        Setter set;
    };

    VMFieldTable(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            m_setters.insert(entry.key, entry.set);
    }

    // True when the table has the key and the value could be stored.
    bool set(T &record, const QString &key, const QVariant &value) const
    {
        const auto found = m_setters.constFind(key);
        return found != m_setters.constEnd() && (*found)(record, value);
    }

    bool contains(const QString &key) const { return m_setters.contains(key); }

private:
    QHash<QString, Setter> m_setters;
};
