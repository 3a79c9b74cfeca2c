/*
 * A plain pair of numbers that can be compared, hashed and printed, so it serves as a key or in a
 * log.
 */
#pragma once
#include <QDebug>
#include <QHashFunctions>

namespace kit {

// A row in a section of a table.
struct IndexPath {
    int section { 0 };
    int row { 0 };

    // The row comes first here, but the section comes first in the struct.
    static IndexPath forRow(int row, int section) { return IndexPath { section, row }; }
    bool isValid() const { return section >= 0 && row >= 0; }
    // Members compare in declaration order, so section 0, row 9 sorts before section 1, row 0.
    auto operator<=>(const IndexPath &) const = default;
};

inline size_t qHash(const IndexPath &path, size_t seed = 0) { return qHashMulti(seed, path.section, path.row); }
inline QDebug operator<<(QDebug debug, const IndexPath &path)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "[" << path.section << ", " << path.row << "]";
    return debug;
}

} // namespace kit
