// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Kubraz developers

#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QApplication;
class QMessageBox;
class EndSignals;
class TForm;

// The program's application object: starts the GUI, creates the forms, runs
// the event loop, and is the one place through which every event handler is
// called. An exception that escapes a handler is reported in an error box
// captioned with the application's title, and the loop goes on. At most one
// error box is open at a time; a further error while one is open is written
// to standard error instead of stacking boxes.
//
// `main` owns it as a local object: everything of Qt the program started
// (the forms, the QApplication) is destroyed with it, before main returns
// and so before any of Qt's own statics go. While it lives, `Application`
// points to it; there is one at a time.
//
// SIGTERM and SIGHUP (logging out, shutting down) close the main form as
// its close button would, so its close handler runs and the exit code is
// 0. During start-up, from the moment the object exists, they end the
// program as well: an open error box closes, no further box opens, and
// Run returns 0 without showing the main form. The default handling comes
// back when the object goes.
class TApplication {
public:
    using ErrorReporter = std::function<void(const std::string& title, const std::string& message)>;

    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize(int& argc, char** argv);

    bool MainFormOnTaskBar() const;
    void SetMainFormOnTaskBar(bool on);

    std::string Title() const; // the program's file name unless set
    void SetTitle(const std::string& title);

    // Creates a form, stores it in `reference` before its OnCreate runs, and
    // makes the first form created the main form.
    template <class T>
    void CreateForm(T*& reference)
    {
        auto* form = new T();
        reference = form;
        AddForm(form);
        form->AfterConstruction();
    }

    TForm* MainForm() const;

    // Shows the main form and runs the event loop until it closes; returns
    // the exit code.
    int Run();

    // Calls an event handler; an exception that escapes it is reported.
    void Dispatch(const std::function<void()>& handler);
    void HandleException(const std::exception& error);

    // Tests replace the modal error box by a recorder; an empty reporter puts
    // the box back.
    void SetErrorReporter(ErrorReporter reporter);
    bool ErrorBoxOpen() const;

    // Closes an open error box; used when the main window closes under it.
    void CloseErrorBox();

    // SIGTERM or SIGHUP has arrived: the program is on its way out.
    bool Ending() const;

private:
    void AddForm(TForm* form);
    void EndSignalArrived();

    std::unique_ptr<QApplication> qtApp_;
    std::vector<std::unique_ptr<TForm>> forms_;
    std::string title_;
    bool mainFormOnTaskBar_ = false;
    ErrorReporter reporter_;
    QMessageBox* openBox_ = nullptr;
    std::unique_ptr<EndSignals> endSignals_;
};

// The application object that lives now, or null outside its lifetime.
extern TApplication* Application;
