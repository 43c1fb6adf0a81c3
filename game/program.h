// The whole program's core: one object for each window, the state they share, the random source and
// the question that may wait. Every shell (the Qt windows, the scenario runner, tests) drives it.
#pragma once

#include "game/form1.h"
#include "game/module1.h"
#include "game/question_box.h"
#include "game/random_source.h"
#include "game/shell.h"
#include "screens/form2.h"
#include "screens/form3.h"
#include "settings/settings.h"

namespace porukano {

// The window that takes input now: a modal window or message box covers the ones beneath it.
enum class TopWindow { Main, Settings, Popup, Conversion, MessageBox };

class Program {
public:
    explicit Program(Shell& shell);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the splash window presets the settings; 2000 ms later the main window loads.
    void splashLoad() { form4_.writeDefaultLimits(); }
    void mainWindowLoad() { form1_.load(); }

    Form1& form1() { return form1_; }
    Form2& form2() { return form2_; }
    Form3& form3() { return form3_; }
    Form4& form4() { return form4_; }
    const Form1& form1() const { return form1_; }
    const Form2& form2() const { return form2_; }
    const Form3& form3() const { return form3_; }
    const Form4& form4() const { return form4_; }
    const Module1& module1() const { return module1_; }
    // The outside world's chance: tests queue the values it hands out.
    RandomSource& random() { return random_; }

    // The answer to the message box that waits; the question's continuation reads the state afresh.
    void answer(bool ok);
    bool questionWaiting() const { return questions_.waiting().has_value(); }
    TopWindow topWindow() const;
    bool hasEnded() const { return form1_.hasEnded(); }

private:
    Module1 module1_;
    RandomSource random_;
    QuestionBox questions_;
    Form1 form1_;
    Form2 form2_;
    Form3 form3_;
    Form4 form4_;
};

}  // namespace porukano
