/*
 * Finds the edit by trimming the common prefix, then the common suffix.
 */
#include "kit/ui/TextChange.h"

namespace kit {

TextChange TextChange::between(const QString &before, const QString &after)
{
    int start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        ++start;
    int endBefore = int(before.size());
    int endAfter = int(after.size());
    // Stopping at start keeps prefix and suffix from overlapping: "aa" to "aaa" gives start 2,
    // length 0, replacement "a".
    while (endBefore > start && endAfter > start && before[endBefore - 1] == after[endAfter - 1]) {
        --endBefore;
        --endAfter;
    }
    return TextChange { start, endBefore - start, after.mid(start, endAfter - start) };
}

} // namespace kit
