// The user's folders as the desktop's variables name them, and a window started in them: the
// settings of an earlier version's working folder carried over into the configuration folder.
#include "gui/main_window.h"

#include "app/release.h"
#include "app/settings_file.h"
#include "gui_fixture.h"

#include <QDir>
#include <QTest>

#include <optional>
#include <utility>
#include <vector>

namespace tolvex {

using test::ProgramFolder;

class UserFoldersTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void the_folders_follow_the_desktops_variables();
    void a_pictures_folder_that_is_home_is_none();
    void a_window_in_the_users_folders_carries_the_working_folders_settings_over();

  private:
    std::string user(const char* name) const { return home_->path().toStdString() + "/" + name; }
    std::string ours(const char* name) const {
        return user(name) + "/" + std::string(application_id()) + "/";
    }
    void write_pictures_folder(const char* folder) const {
        test::write_file(user("config") + "/user-dirs.dirs",
                         std::string("XDG_PICTURES_DIR=\"") + folder + "\"\n");
    }

    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<ProgramFolder> working_;
    // The variables as the test program found them, put back after each test.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> environment_;
};

void UserFoldersTest::init() {
    home_ = std::make_unique<QTemporaryDir>();
    working_ = std::make_unique<ProgramFolder>();
    QDir(home_->path()).mkdir("config");
    const std::pair<const char*, QByteArray> ours[] = {
        {"HOME", home_->path().toLocal8Bit()},
        {"XDG_CONFIG_HOME", QByteArray::fromStdString(user("config"))},
        {"XDG_DATA_HOME", QByteArray::fromStdString(user("data"))}};
    for (const auto& [name, value] : ours) {
        environment_.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
}

void UserFoldersTest::cleanup() {
    for (const auto& [name, value] : environment_)
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    environment_.clear();
    working_.reset();
    home_.reset();
}

void UserFoldersTest::the_folders_follow_the_desktops_variables() {
    write_pictures_folder("$HOME/Bilder");
    const FilePlaces places = desktop_file_places(true);
    QCOMPARE(places.settings_folder, ours("config"));
    QCOMPARE(places.program_folder, ours("data"));
    QCOMPARE(places.screenshot_folder, user("Bilder") + "/");
    QCOMPARE(places.earlier_settings_folder, working_->path());
    // This test program may write its folder and the working folder: a portable copy.
    QCOMPARE(desktop_file_places(false).settings_folder, working_->path());
}

void UserFoldersTest::a_pictures_folder_that_is_home_is_none() {
    write_pictures_folder("$HOME/");
    QCOMPARE(desktop_file_places(true).screenshot_folder, ours("data"));
}

void UserFoldersTest::a_window_in_the_users_folders_carries_the_working_folders_settings_over() {
    auto earlier = std::make_unique<Machine>();
    use_places(*earlier, places_in(working_->path()));
    earlier->settings.language = Language::English;
    settings_save(*earlier);
    const std::string old_settings = test::read_file(working_->path() + settings_file_name);

    MainWindow window(desktop_file_places(true));
    QCOMPARE(window.machine().settings.language, Language::English); // and no About box
    window.command_action(Command::exit)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), test::long_wait_ms);
    // The same record; the tape's folder, with no tape named, is now the program folder.
    QCOMPARE(test::read_file(ours("config") + settings_file_name).substr(0, settings_record_size),
             old_settings.substr(0, settings_record_size));
    QCOMPARE(test::read_file(working_->path() + settings_file_name), old_settings);
    QCOMPARE(QDir(QString::fromStdString(working_->path())).entryList(QDir::Files),
             QStringList{settings_file_name});
}

} // namespace tolvex

QTEST_MAIN(tolvex::UserFoldersTest)
#include "user_folders_test.moc"
