#pragma once
// Base of every record built from a data-server reply. It keeps the reply
// object and sets each of its keys on the field of the same name, through the
// field table of the record's class (see VMFieldTable).
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

class VMModelObject {
public:
    VMModelObject() = default;
    virtual ~VMModelObject() = default;

    // Builds a record of class T from a reply object; no record when the
    // filled record does not stand for anything (see isRecord).
    template <class T>
    static std::shared_ptr<T> withFieldsDictionary(const QVariant &object)
    {
        auto record = std::make_shared<T>();
        VMModelObject &base = *record;
        base.initWithFieldsDictionary(object);
        if (!base.isRecord())
            return nullptr;
        return record;
    }

    // Keeps the object and sets every key that has a field; keys without a
    // field, and values a field cannot hold, are skipped one by one.
    void initWithFieldsDictionary(const QVariant &object);

    const QVariantMap &fieldsDictionary() const { return m_fieldsDictionary; }

protected:
    // Stores one reply value; false when the class has no such field or the
    // value does not fit it. A subclass looks in its own table first and then
    // asks its base class.
    virtual bool setField(const QString &key, const QVariant &value);
    // False for a filled record that stands for no object at all (the null
    // club, for instance); the factory then gives no record.
    virtual bool isRecord() const { return true; }

private:
    QVariantMap m_fieldsDictionary;
};
