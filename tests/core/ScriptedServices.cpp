#include <stdexcept>

#include "core/Doubles.h"

namespace tessaro::test {

Services::Answer ScriptedServices::messageBox(const std::string& text, Buttons,
                                              const std::string& title) {
    calls.push_back({"messageBox", text, title});
    if (answers.empty()) throw std::logic_error("unexpected message box: " + text);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedServices::setPointer(Pointer pointer) {
    calls.push_back({pointer == Pointer::Busy ? "busyPointer" : "normalPointer", "", ""});
}

void ScriptedServices::pendingEvents() {
    calls.push_back({"pendingEvents", "", ""});
}

}  // namespace tessaro::test
