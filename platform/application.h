#pragma once
// TApplication: the program's forms, its main loop and its default error report.

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/component.h"

class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }

  const std::string& Title() const { return TitleText; }
  void SetTitle(const std::string& Value) { TitleText = Value; }

  // Creates a form of class T owned by the application (constructed with the application and
  // Arguments); the first one is the main form.
  template <class T, class... A>
  T* CreateForm(A&&... Arguments) {
    auto* form = new T(this, std::forward<A>(Arguments)...);
    FormCreated(form);
    return form;
  }
  TForm* MainForm() const { return Main; }
  // The form that last received input or was shown; dialogs and menus belong to it.
  TForm* ActiveForm() const;
  void SetActiveForm(TForm* Form);

  // Shows the main form and runs the main loop until it closes or Terminate is called.
  void Run();
  void Terminate();
  bool Terminated() const { return IsTerminated; }
  // Handles pending events without waiting.
  void ProcessMessages();

  // The default error report: OnException when set, otherwise ShowException.
  void HandleException(std::exception_ptr Error);
  // Shows the message of Error in an error message box; the program keeps running.
  void ShowException(const std::exception& Error);
  std::function<void(const std::exception&)> OnException;

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  void FormCreated(TForm* Form);

  std::string TitleText;
  TForm* Main = nullptr;
  TForm* Active = nullptr;
  bool IsTerminated = false;
};

// The one application object, created on first use.
TApplication& Application();
// Frees the application object and its forms (at program end, and in tests).
void FreeApplication();

class IPlatformWindow;
// The window of the active form, the parent of dialogs and menus; nullptr without one.
IPlatformWindow* ActiveWindow();

// Calls Fn; an exception it raises goes to the application's default error report. Every
// event that arrives from the windowing system is handled through this.
void GuardedCall(const std::function<void()>& Fn);
