#pragma once

#include "http/ScriptedReply.h"

#include <optional>

// A fault the server plays for one task of the protocol (all tasks share one
// address, so the scripted server's per-path replies cannot tell them apart).
// With a status or a body the fault takes the place of the task, which then
// does not run; a delay, compression, a chunked transfer or a dropped
// connection alone wrap the task's real reply.
struct TaskFault
{
    std::optional<int> status;
    std::optional<QByteArray> body;
    HttpHeaderList headers;
    int delayMs = 0;
    ScriptedReply::Encoding encoding = ScriptedReply::Encoding::Identity;
    ScriptedReply::Transfer transfer = ScriptedReply::Transfer::ContentLength;
    ScriptedReply::Drop drop = ScriptedReply::Drop::None;
    int times = -1;             // how many requests it serves before it lapses; -1 for ever

    bool replacesTask() const { return status.has_value() || body.has_value(); }
};
