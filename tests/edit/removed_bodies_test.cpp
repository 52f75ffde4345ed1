/*
 * Checks what becomes of a memo's body file when the memo is deleted, deleted in bulk or corrected
 * to an empty body. Each of these actions runs against each state of the data home. The fixture
 * shapes that home before the application starts on two records, one of them with a body; the test
 * then runs one action through the fake windows. Afterwards the body must be gone from its place
 * and the current directory still empty. What the trash must hold depends on the state: the body
 * with its info entry, or no body.
 */
#include "edit_app_test.h"
#include "support/printers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include <sys/stat.h>

namespace {

using fake::index_record;
using text::sj;

// Runs the test in a directory of its own, to see that nothing lands there.
class ScopedCurrentDir final {
public:
    // The old path is read in the initialiser, before the body of the constructor changes
    // directory; read any later it would be the new one.
    explicit ScopedCurrentDir(const QString& dir) : m_old(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(dir));
    }
    ~ScopedCurrentDir() { QDir::setCurrent(m_old); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString m_old;
};

// The mode in octal, as ls and chmod show it.
QString mode_of(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type, so a
    // folder with st_mode 040700 gives "700".
    return QString::number(st.st_mode & 07777, 8);
}

// The home trash as the user may have it: usable, not yet made, impossible to make, or one
// whose "info" is no folder (Qt 6.4 would try new names there for ever).
enum class DataHome { Exists, NotYetCreated, CannotBeCreated, TrashInfoIsAFile };

struct Removal {
    const char* name;
    std::function<void(fake::FakeApp&)> run;
};

class RemovedBodies : public EditAppTest,
                      public ::testing::WithParamInterface<std::tuple<DataHome, int>> {
protected:
    // The test main's home, beside the program folder on the same file system, so the home
    // trash is the one that takes the bodies. Each case shapes it anew: GLib, like the
    // desktop, reads HOME and XDG_DATA_HOME once a run.
    void SetUp() override {
        m_data_home = qEnvironmentVariable("XDG_DATA_HOME");
        m_local = QFileInfo(m_data_home).path();
        ASSERT_TRUE(m_data_home.startsWith(qEnvironmentVariable("HOME") + "/"))
            << m_data_home.toStdString();
        ASSERT_TRUE(m_cwd.isValid());
        clear_local();
        shape_data_home(std::get<0>(GetParam()));
        m_in_cwd.emplace(m_cwd.path());
        // Only the first record has a body: its 1 is the key of the text given last, while the
        // second record has 0.
        start(index_record("2026/12/01", sj(u8"仕事"), sj(u8"買い物"), 1, "26/12/01 10:00:00") +
                  index_record("2026/12/02", sj(u8"仕事"), sj(u8"予定"), 0, "26/12/02 10:00:00"),
              {sj(u8"全部"), sj(u8"仕事")}, {{1, sj(u8"牛乳\r\nパン")}});
    }
    void TearDown() override { clear_local(); }

    void clear_local() {
        // The last case may have left a file here or a folder. QFile::remove() takes only the
        // file, removeRecursively() the folder, so together they clear either.
        QFile::remove(m_local);
        QDir(m_local).removeRecursively();
    }
    // Relies on clear_local() having run: NotYetCreated does nothing and counts on the folder
    // being absent.
    void shape_data_home(DataHome kind) {
        switch (kind) {
        case DataHome::Exists:
            EXPECT_TRUE(QDir().mkpath(m_data_home));
            return;
        case DataHome::NotYetCreated:
            return;
        case DataHome::CannotBeCreated:
            // A plain file where the parent folder should be makes every attempt to create a
            // folder below it fail.
            write_empty(m_local);
            return;
        case DataHome::TrashInfoIsAFile:
            EXPECT_TRUE(QDir().mkpath(trash("files")));
            write_empty(trash("info"));
            return;
        }
    }
    static void write_empty(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    QString trash(const QString& name) const { return QDir(m_data_home).filePath("Trash/" + name); }

    QTemporaryDir m_cwd;
    QString m_data_home;
    QString m_local;
    // Declared after m_cwd and so destroyed before it: the process is back in its old directory
    // when the temporary one is removed.
    std::optional<ScopedCurrentDir> m_in_cwd;
};

// The second test parameter is an index into this table, so the range given to the suite below
// must match its number of entries.
const Removal REMOVALS[] = {
    {"Delete",
     [](fake::FakeApp& app) {
         app.main().setCurrentRow("Grid1", 1);
         app.main().click("Command4");
         // This window is still open when the click on the main window returns, so it is fetched
         // by name; the other two actions answer theirs from a handler registered beforehand.
         app.platform.window("F_sakujo")->click("Command1");
     }},
    {"BulkDelete",
     [](fake::FakeApp& app) {
         app.platform.whenOpened("F_zensakujo", [](fake::FakeWindow& w) {
             w.setText("Combo1", sj(u8"仕事"));
             w.click("Command1");
         });
         app.main().click("menu_ikkatu");
     }},
    {"CorrectionToAnEmptyBody",
     [](fake::FakeApp& app) {
         app.main().setCurrentRow("Grid1", 1);
         app.platform.whenOpened("F_kinyu", [](fake::FakeWindow& w) {
             w.setText("Text1", {});
             w.click("Command1");
         });
         app.main().click("Command3");
     }},
};

TEST_P(RemovedBodies, GoToTheTrashWhereOneCanBeUsedAndAreRemovedElsewhere) {
    const QString original = dir.bodyPath(1);
    // The file names looked up below are those of body 1, so the memo in row 1 has to own it.
    ASSERT_EQ(app.store.memos[1].memo_no, 1);
    REMOVALS[std::get<1>(GetParam())].run(app);

    EXPECT_FALSE(QFile::exists(original));
    EXPECT_TRUE(QDir(m_cwd.path()).isEmpty()) << "something was put into the current directory";
    const DataHome kind = std::get<0>(GetParam());
    // With "info" a file, the "files" folder does exist, so a body moved there without its info
    // entry would be found here.
    if (kind == DataHome::CannotBeCreated || kind == DataHome::TrashInfoIsAFile) {
        EXPECT_FALSE(QFile::exists(trash("files/m0000001.txt")));
        return;
    }
    QFile kept(trash("files/m0000001.txt"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << kept.fileName().toStdString();
    // The stored file ends with a line break that the text given to start() did not have.
    EXPECT_EQ(kept.readAll(), sj(u8"牛乳\r\nパン\r\n"));
    QFile info(trash("info/m0000001.txt.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    // The slashes stay unencoded, and the line breaks on both sides make the match cover the whole
    // Path line.
    EXPECT_TRUE(info.readAll().contains("\nPath=" + QUrl::toPercentEncoding(original, "/") + "\n"));
    if (kind == DataHome::NotYetCreated) {
        // Checked only where the program itself had to make the folder; in the Exists case the
        // fixture made it.
        EXPECT_EQ(mode_of(m_data_home), "700");
    }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<DataHome, int>>& info) {
    // In the order of DataHome, whose value is the index; the first case is named
    // "DataHomeExists_Delete".
    static const char* const homes[] = {"DataHomeExists", "DataHomeNotYetCreated",
                                        "DataHomeCannotBeCreated", "TrashInfoIsAFile"};
    return std::string(homes[static_cast<int>(std::get<0>(info.param))]) + "_" +
           REMOVALS[std::get<1>(info.param)].name;
}

INSTANTIATE_TEST_SUITE_P(
    Removals, RemovedBodies,
    ::testing::Combine(::testing::Values(DataHome::Exists, DataHome::NotYetCreated,
                                         DataHome::CannotBeCreated, DataHome::TrashInfoIsAFile),
                       ::testing::Range(0, 3)),
    case_name);

} // namespace
