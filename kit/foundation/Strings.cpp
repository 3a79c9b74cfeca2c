/*
 * Looks texts up by ID in Qt translators that are installed on first use and kept for the life of
 * the process. Lookups and loadTable() both make sure the default tables are in first, with one
 * mutex guarding the list and its loaded flag. format() is independent of the tables and only
 * fills in placeholders.
 */
#include "kit/foundation/Strings.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QMutex>
#include <QMutexLocker>
#include <QTranslator>

#include <memory>
#include <vector>

namespace kit {

namespace {

QMutex tablesMutex;
bool defaultTablesLoaded = false;

// Owns the translators, because installTranslator() does not take ownership.
std::vector<std::unique_ptr<QTranslator>> &tables()
{
    static std::vector<std::unique_ptr<QTranslator>> loaded;
    return loaded;
}

// Call with tablesMutex held.
bool install(const QString &path)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(path) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    tables().push_back(std::move(translator));
    return true;
}

void loadDefaultTables()
{
    const QMutexLocker locker(&tablesMutex);
    if (defaultTablesLoaded)
        return;
    defaultTablesLoaded = true;
    // The tables are the ".qm" files (picked by their ending: a name filter
    // would compile a regular expression before the first screen shows).
    QDirIterator it(QStringLiteral(":/translations"), QDir::Files);
    QStringList paths;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".qm")))
            paths.append(path);
    }
    // Qt searches the translator installed last first, so sorting settles which table wins: for an
    // ID in both a.qm and b.qm, b.qm does.
    paths.sort();
    for (const QString &path : paths)
        install(path);
}

} // namespace

QString Strings::localized(const QString &key)
{
    loadDefaultTables();
    const QByteArray id = key.toUtf8();
    return qtTrId(id.constData());
}

QString Strings::localizedFormat(const QString &key, const QStringList &arguments)
{
    return format(localized(key), arguments);
}

bool Strings::loadTable(const QString &qmPath)
{
    // Called before locking because it takes the same mutex. With the defaults already in, the new
    // table is searched ahead of them.
    loadDefaultTables();
    const QMutexLocker locker(&tablesMutex);
    return install(qmPath);
}

QString Strings::format(const QString &format, const QStringList &arguments)
{
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('%') && i + 1 < format.size() && format.at(i + 1).isDigit()) {
            qsizetype end = i + 1;
            int number = 0;
            while (end < format.size() && format.at(end).isDigit() && number < 100)
                number = number * 10 + format.at(end++).digitValue();
            // A number without an argument stays as written: with two arguments, "%12" gives 12,
            // so the percent sign is copied and the digits follow as plain text.
            if (number >= 1 && number <= arguments.size()) {
                out += arguments.at(number - 1);
                i = end - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace kit
