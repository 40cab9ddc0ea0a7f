/*
 * Tests the file, folder and message dialogs against the offscreen backend. Each Execute or
 * MessageDlg takes one answer scripted beforehand with an Expect call. The backend records every
 * request in Dialogs() or Messages(), so a test can check what the dialog passed on as well as
 * what it returned. The SaveDialog fixture adds DefaultExt completion and the overwrite question
 * that follows it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "offscreen_fixture.h"
#include "platform/dialogs.h"
#include "runtime/exceptions.h"
#include "support/scratch_folder.h"

namespace {

using Dialogs = OffscreenTest;

// Every property set here is expected to come through unchanged in the request the backend
// records.
TEST_F(Dialogs, OpenAndFolderDialogsPassTheRequestAndReturnTheScriptedAnswer) {
  TOpenDialog open(&Application());
  open.SetTitle("Load picture");
  open.SetFilter("Pictures|*.png;*.jpg|All|*");
  open.SetFilterIndex(2);
  open.SetInitialDir("/srv/pictures");
  Backend->ExpectOpenDialog("/srv/pictures/cat.png");
  ASSERT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), "/srv/pictures/cat.png");

  TSelectDirectoryDialog folder(&Application());
  folder.SetTitle("Target folder");
  folder.SetInitialDir("/srv");
  Backend->ExpectFolderDialog("/srv/out");
  ASSERT_TRUE(folder.Execute());
  EXPECT_EQ(folder.FileName(), "/srv/out");

  // Both requests are recorded in the order the dialogs were executed, the open dialog first.
  ASSERT_EQ(Backend->Dialogs().size(), 2u);
  const auto& shown = Backend->Dialogs()[0];
  EXPECT_EQ(shown.Kind, "open");
  EXPECT_EQ(shown.Request.Title, "Load picture");
  EXPECT_EQ(shown.Request.Filter, "Pictures|*.png;*.jpg|All|*");
  EXPECT_EQ(shown.Request.FilterIndex, 2);
  EXPECT_EQ(shown.Request.InitialDir, "/srv/pictures");
  EXPECT_EQ(Backend->Dialogs()[1].Kind, "folder");
  EXPECT_EQ(Backend->Dialogs()[1].Request.InitialDir, "/srv");
}

TEST_F(Dialogs, ACancelledDialogKeepsTheFileName) {
  TOpenDialog open(&Application());
  open.SetFileName("/srv/old.png");
  // A nullopt answer scripts a cancel: Execute returns false and the name set beforehand stays.
  Backend->ExpectOpenDialog(std::nullopt);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.FileName(), "/srv/old.png");
}

// No answer is scripted here, so Execute throws EInvalidOperation. Its message includes the
// dialog's title, which shows which dialog went without an answer.
TEST_F(Dialogs, AnUnscriptedDialogIsAnErrorThatNamesIt) {
  TSaveDialog save(&Application());
  save.SetTitle("Export icon");
  try {
    save.Execute();
    FAIL() << "EInvalidOperation expected";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(std::string(e.what()).find("Export icon"), std::string::npos) << e.what();
  }
}

// The save dialog completes a name without an extension with DefaultExt.
class SaveDialog : public OffscreenTest {
 protected:
  // The dialog is owned by the application object, so the fixture never deletes it. Tests replace
  // the "ico" extension whenever they need another one.
  void SetUp() override {
    OffscreenTest::SetUp();
    Save = new TSaveDialog(&Application());
    Save->SetDefaultExt("ico");
  }
  // Writes a one-byte file into the scratch folder, so that the completed name points at a file
  // that already exists.
  void CreateFile(const std::string& Name) { std::ofstream(Folder.File(Name)) << "x"; }

  TScratchFolder Folder;
  TSaveDialog* Save = nullptr;
};

TEST_F(SaveDialog, AddsTheDefaultExtensionToANameWithoutOne) {
  struct TCase {
    std::string DefaultExt, Chosen, Expected;
  };
  // A leading dot in DefaultExt is not doubled, a name that already has an extension is kept, and
  // the dot in "v1.2" does not count because it is in a folder name. An empty DefaultExt leaves
  // the name as chosen.
  const TCase cases[] = {
      {"ico", "/srv/icon", "/srv/icon.ico"},
      {".ico", "/srv/icon", "/srv/icon.ico"},
      {"ico", "/srv/icon.png", "/srv/icon.png"},
      {"ico", "/srv/v1.2/icon", "/srv/v1.2/icon.ico"},
      {"", "/srv/icon", "/srv/icon"},
  };
  for (const TCase& c : cases) {
    Save->SetDefaultExt(c.DefaultExt);
    Backend->ExpectSaveDialog(c.Chosen);
    ASSERT_TRUE(Save->Execute()) << c.Chosen;
    EXPECT_EQ(Save->FileName(), c.Expected) << c.Chosen << " with \"" << c.DefaultExt << "\"";
  }
  // No overwrite option is set and none of these files exist, so completion never shows a box.
  EXPECT_TRUE(Backend->Messages().empty());
}

// "icon" is completed to "icon.ico", which exists, so with ofOverwritePrompt the dialog asks with
// an mtConfirmation box. Answering mrNo makes Execute return false and clears FileName. A cancel,
// by contrast, keeps the earlier name.
TEST_F(SaveDialog, AsksBeforeTheCompletedNameReplacesAFile) {
  CreateFile("icon.ico");
  Save->SetOptions({ofOverwritePrompt});
  Backend->ExpectSaveDialog(Folder.File("icon"));
  Backend->ExpectMessageBox(mrNo);
  EXPECT_FALSE(Save->Execute());
  EXPECT_EQ(Save->FileName(), "");
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Backend->Messages()[0].Text,
            "\"" + Folder.File("icon.ico") + "\" already exists. Do you want to replace it?");
  EXPECT_EQ(Backend->Messages()[0].Type, mtConfirmation);
  // The option is also passed on to the backend's own dialog in the request.
  EXPECT_TRUE(Backend->Dialogs()[0].Request.OverwritePrompt);

  // A second round answered mrYes accepts the completed name.
  Backend->ExpectSaveDialog(Folder.File("icon"));
  Backend->ExpectMessageBox(mrYes);
  EXPECT_TRUE(Save->Execute());
  EXPECT_EQ(Save->FileName(), Folder.File("icon.ico"));
}

TEST_F(SaveDialog, DoesNotAskWhenNothingIsReplacedOrNoPromptIsWanted) {
  CreateFile("icon.ico");
  struct TCase {
    const char* Chosen;
    bool Prompt;
  };
  // A name as typed was the dialog's own to ask about; a new name and a name without the
  // option need no question.
  const TCase cases[] = {{"icon.ico", true}, {"fresh", true}, {"icon", false}};
  // "icon.ico" needs no completion, "fresh" becomes "fresh.ico", which does not exist, and "icon"
  // is completed without the option. None of the three leads to a box.
  for (const TCase& c : cases) {
    Save->SetOptions(c.Prompt ? TOpenOptions{ofOverwritePrompt} : TOpenOptions{});
    Backend->ExpectSaveDialog(Folder.File(c.Chosen));
    EXPECT_TRUE(Save->Execute()) << c.Chosen;
  }
  EXPECT_TRUE(Backend->Messages().empty());
}

// MessageDlg returns the scripted answer, and the box takes the current application title.
TEST_F(Dialogs, MessageDlgShowsTheTextUnderTheApplicationTitle) {
  Application().SetTitle("Pictoforge test");
  Backend->ExpectMessageBox(mrRetry);
  EXPECT_EQ(MessageDlg("Disk full", mtWarning, {mbAbort, mbRetry, mbIgnore}), mrRetry);
  ASSERT_EQ(Backend->Messages().size(), 1u);
  EXPECT_EQ(Backend->Messages()[0].Title, "Pictoforge test");
  EXPECT_EQ(Backend->Messages()[0].Text, "Disk full");
  EXPECT_EQ(Backend->Messages()[0].Type, mtWarning);
}

// With no answer scripted, OnUnscripted receives a description that contains the message text.
// MessageDlg then returns mrCancel when Cancel is offered, mrNo for Yes/No, and mrOk for OK alone.
TEST_F(Dialogs, AnUnscriptedMessageBoxIsReportedAndAnswersTheSafeButton) {
  std::vector<std::string> reported;
  Backend->OnUnscripted = [&](const std::string& What) { reported.push_back(What); };
  struct TCase {
    TMsgDlgButtons Buttons;
    TModalResult Expected;
  };
  const TCase cases[] = {
      {{mbYes, mbNo, mbCancel}, mrCancel}, {{mbYes, mbNo}, mrNo}, {{mbOK}, mrOk}};
  for (const TCase& c : cases)
    EXPECT_EQ(MessageDlg("Replace?", mtConfirmation, c.Buttons), c.Expected);
  EXPECT_EQ(reported.size(), 3u);
  EXPECT_NE(reported[0].find("Replace?"), std::string::npos) << reported[0];
}

}  // namespace
