/*
 * Swaps in a Qt message handler that records each message, then checks the category, type and text
 * produced by both forms of kit::log, the printf-style one and the QString one.
 */
#include "kit/foundation/Log.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct CapturedLine {
    QString category;
    QtMsgType type;
    QString text;
};

QList<CapturedLine> captured;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Copies the category, since the context belongs to the caller and is only good during this
    // call.
    captured.append({ QString::fromLatin1(context.category), type, text });
}

} // namespace

TEST(Log, WritesOneDebugLinePerCallIntoTheKaldoCategory)
{
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    kit::log("%s %d", "connectionDidFinishLoading:", 200);
    kit::log(QStringLiteral("url = %1").arg(QStringLiteral("http://127.0.0.1/x")));
    // Restored before the checks, because a failing ASSERT leaves the test at once and would keep
    // the capturing handler installed.
    qInstallMessageHandler(previous);

    ASSERT_EQ(captured.size(), 2);
    EXPECT_EQ(captured[0].category, QStringLiteral("kaldo"));
    EXPECT_EQ(captured[0].type, QtDebugMsg);
    EXPECT_EQ(captured[0].text, QStringLiteral("connectionDidFinishLoading: 200"));
    EXPECT_EQ(captured[1].text, QStringLiteral("url = http://127.0.0.1/x"));
}
