#pragma once
// The codes a loader passes to its delegate's failure callback.
namespace LoaderFailureCode {

// Network error, time-out, a status other than 200, an empty or unparsable
// body, or JSON whose top level is not an object.
inline constexpr int Transport = 1;
// The server's `query` is not the task's success value.
inline constexpr int QueryFailed = -1;
// The server's `auth` is not 1: device and password were not accepted.
inline constexpr int AuthFailed = 0;
// Further refusals, used by the tasks whose replies can express them.
inline constexpr int IncorrectDataFormat = -2;
inline constexpr int PersonalInformationMissing = -3;
inline constexpr int TooSoon = -4;

} // namespace LoaderFailureCode
