#pragma once
// Shared test doubles and a fixture that gives each test its own data, config
// and runtime folders.
#include <gtest/gtest.h>

#include "qtprinters.h"

#include <QTemporaryDir>
#include <deque>
#include <optional>
#include <vector>

#include "app/platform.h"

struct RecordedBox {
  QString kind, title, text;
};

class FakeNotifier final : public platform::Notifier {
 public:
  void information(const QString& title, const QString& text) override { boxes.push_back({"information", title, text}); }
  void critical(const QString& title, const QString& text) override { boxes.push_back({"critical", title, text}); }
  // Records the question and gives the next of `answers`, then `answer`.
  bool question(const QString& title, const QString& text) override { return ask("question", title, text); }
  bool warningQuestion(const QString& title, const QString& text) override {
    return ask("warning question", title, text);
  }
  std::vector<RecordedBox> boxes;
  std::vector<RecordedBox> questions;
  std::deque<bool> answers;
  bool answer = false;

 private:
  bool ask(const QString& kind, const QString& title, const QString& text) {
    questions.push_back({kind, title, text});
    if (answers.empty()) return answer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Records what each file dialog was asked and answers with `chosen` (nothing
// is a cancel).
class FakeFilePicker final : public platform::FilePicker {
 public:
  std::optional<QString> open(const platform::FileRequest& r) override {
    opens.push_back(r);
    return chosen;
  }
  std::optional<QString> save(const platform::FileRequest& r) override {
    saves.push_back(r);
    return chosen;
  }
  std::vector<platform::FileRequest> opens, saves;
  std::optional<QString> chosen;
};

class FakeExit final : public platform::ProcessExit {
 public:
  void exit(int code) override { codes.push_back(code); }
  std::vector<int> codes;
};

class FakeLauncher final : public platform::Launcher {
 public:
  bool open(const QUrl& url) override {
    opened.push_back(url);
    return accept;
  }
  std::vector<QUrl> opened;
  bool accept = true;
};

class IsolatedFolders : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString dataDir() const { return root_.path() + "/data"; }
  QString root() const { return root_.path(); }

  FakeNotifier notifier;
  FakeExit exitHook;
  FakeLauncher launcher;
  FakeFilePicker filePicker;

 private:
  QTemporaryDir root_;
};

// Reads a whole file as Latin-1 text.
QString readText(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
