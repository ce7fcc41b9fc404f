#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "forms/ModalDriver.h"

namespace forms {

// Queues a call for the message loop (DoEvents, or the end of the person's current action).
void Post(std::function<void()> call);
// Runs the queued calls, and those they queue, until none is left.
void DoEvents();

// A modal message box through the current ModalDriver; an empty title becomes App.Title.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "",
           const std::string& helpFile = "", long context = 0);

// Sends keys to the active control of the active form once the current handler returned
// (queued): "{F1}", "^{TAB}{TAB}", "+{TAB}", "abc", "{ENTER}", "{ESC}". Error 5 on bad syntax.
void SendKeys(std::string_view keys);

void Beep();
int BeepCount();

}  // namespace forms
