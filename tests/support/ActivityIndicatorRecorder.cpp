/*
 * Appends each visibility value signalled by the shared application to a list that tests can wait
 * on.
 */
#include "support/ActivityIndicatorRecorder.h"

#include "support/UIDriver.h"

#include <kit/ui/Application.h>

ActivityIndicatorRecorder::ActivityIndicatorRecorder()
    : m_connection(QObject::connect(&kit::Application::shared(), &kit::Application::networkActivityIndicatorVisibleChanged,
          [this](bool visible) { m_changes << visible; }))
{
}

// The lambda has no context object, so without this it would outlive the recorder and write
// through a dangling pointer.
ActivityIndicatorRecorder::~ActivityIndicatorRecorder() { QObject::disconnect(m_connection); }

bool ActivityIndicatorRecorder::waitForChanges(int count, int timeoutMs) const
{
    return UIDriver::runUntil([&] { return m_changes.size() >= count; }, timeoutMs);
}
