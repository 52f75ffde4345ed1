/*
 * Runs the built program as a process of its own on a folder of store files and checks what the
 * end signals leave on disk. make_program_folder lays out the folder, RunningProgram starts the
 * program there and waits for the marker file of a finished search, and endWith sends the signal
 * and collects the standard error. The second test works on a small tmpfs that is filled between
 * the search and the signal, so the saves at the exit meet a full disk. That order matters: until
 * the search is done there is no changed keyword history to save.
 */
#include "support/store_dir.h"
#include "text/sjis.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <map>
#include <sys/mount.h>

namespace {

using fake::crlf;
using text::sj;

// Passed to the process as text in its environment, and expected in kensaku.dat as the bytes
// text::encode makes of it.
const QString kKeyword = QStringLiteral("議事録");

// Polls every 10 ms and answers false once ms have passed. The condition is tested before the
// deadline, so one that already holds succeeds whatever the time left.
bool wait_for(const std::function<bool()>& done, int ms = 20000) {
    const QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// A program folder with the program in it, as a user has it, and the store files of an
// earlier run.
void make_program_folder(const QString& dir) {
    // The copy keeps the file's permissions, so the program can be executed from the new folder. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(QFile::copy(PROGRAM_FILE, dir + "/tsuzurimaru"));
    const fake::StoreDir sample;
    const std::map<QString, QByteArray> files{
        {"kotav.ini",
         crlf({"kotav", "1.6", " 1 ", " 0 ", " 1500 ", " 750 ", " 7500 ", " 10500 ", "spare0", "",
               "spare2", "spare3", "spare4", "spare5", "spare6", "spare7", "spare8", "spare9"})},
        {"kotav.dat",
         crlf({"2026/12/01", sj(u8"仕事"), sj(u8"月曜の会議"), " 1 ", "26/12/01 10:00:00", ""})},
        {"bunrui.dat", crlf({sj(u8"全部"), sj(u8"仕事")})},
        {"kensaku.dat", crlf({"old"}) + QByteArray("\r\n").repeated(19)},
        {"memo/m0000001.txt", crlf({sj(u8"本文")})},
    };
    // Opening a file for writing creates the file but no missing folder, so memo has to exist
    // before the loop reaches its file.
    ASSERT_TRUE(QDir(dir).mkdir("memo"));
    for (const auto& [name, bytes] : files) {
        QFile file(dir + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
}

// The content of each file in dir and its memo folder, by absolute path. The program, the search
// marker and the filler are left out because they are no store files. Hidden files count, so a
// temporary file left behind by a failed save shows up as an extra entry when two snapshots are
// compared.
std::map<QString, QByteArray> store_files(const QString& dir) {
    std::map<QString, QByteArray> files;
    for (const QString& folder : {dir, dir + "/memo"})
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
            if (entry.fileName() != "tsuzurimaru" && !entry.fileName().startsWith("searched") &&
                entry.fileName() != "filler") {
                QFile file(entry.absoluteFilePath());
                files[entry.absoluteFilePath()] =
                    file.open(QIODevice::ReadOnly) ? file.readAll() : "(unreadable)";
            }
    return files;
}

// The real program on dir, under the headless platform, once it has searched for kKeyword.
class RunningProgram final {
public:
    explicit RunningProgram(const QString& dir) : m_ready(dir + "/searched") {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_PLUGIN_PATH", TEST_PLUGIN_DIR);
        // Qt loads this generic plugin at start-up and hands it the text after the colon, here the
        // path of the marker file that searched() waits for.
        env.insert("QT_QPA_GENERIC_PLUGINS", "searchdriver:" + m_ready);
        env.insert("SEARCH_DRIVER_KEYWORD", kKeyword);
        m_process.setProcessEnvironment(env);
        m_process.start(dir + "/tsuzurimaru", {});
    }
    // A test that stops at a failed ASSERT never reaches endWith, so the process may still run
    // here. Both tests declare the folder before the program, so the process is gone before its
    // folder is removed.
    ~RunningProgram() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // True once the marker exists and the process still runs. A program that ends early stops the
    // wait at once instead of using up the 20 seconds, and the last condition then turns the
    // answer to false.
    bool searched() {
        // Waiting on the process also takes in its end, which only an event loop would.
        return m_process.waitForStarted() && wait_for([this] {
                   return QFile::exists(m_ready) || m_process.waitForFinished(10);
               }) &&
               m_process.state() == QProcess::Running;
    }
    // Sends the signal and waits for the end; the standard error it wrote.
    QString endWith(int signal) {
        ::kill(pid_t(m_process.processId()), signal);
        // The exit status and code that the tests read afterwards are valid only once the process
        // has finished.
        EXPECT_TRUE(m_process.waitForFinished(20000));
        return QString::fromUtf8(m_process.readAllStandardError());
    }
    QProcess& process() { return m_process; }

private:
    QString m_ready;
    QProcess m_process;
};

TEST(EndSignals, EachEndsTheProgramWithTheExitSavesAndStatusZero) {
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        QTemporaryDir dir;
        make_program_folder(dir.path());
        RunningProgram program(dir.path());
        ASSERT_TRUE(program.searched()) << "status " << program.process().exitCode() << ": "
                                        << program.process().readAllStandardError().toStdString();
        program.endWith(signal);
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        QFile kensaku(dir.filePath("kensaku.dat"));
        ASSERT_TRUE(kensaku.open(QIODevice::ReadOnly));
        // The new keyword goes above the old one and the history stays at 20 lines: 1 and 19 empty
        // ones before, 2 and 18 now.
        EXPECT_EQ(kensaku.readAll(),
                  crlf({text::encode(kKeyword).bytes, "old"}) + QByteArray("\r\n").repeated(18));
        QFile ini(dir.filePath("kotav.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves a carriage return on each line, so the expected lines
        // are built and split the same way; mid(0, 5) drops the empty piece after the last line
        // end.
        EXPECT_EQ(ini.readAll().split('\n').mid(3, 5),
                  crlf({" 0 ", " 1500 ", " 750 ", " 7500 ", " 10500 "}).split('\n').mid(0, 5));
    }
}

// A small file system of its own, filled up while the program runs.
class FullDisk final {
public:
    FullDisk() {
        // Room for the copy of the program and 512 KiB more for the store files and the marker.
        const qint64 room = QFileInfo(PROGRAM_FILE).size() + qint64{512} * 1024;
        const QByteArray options = "size=" + QByteArray::number(room) + ",mode=0700";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData()) == 0;
    }
    // The detaching unmount works even while something still uses the file system. It has to come
    // before m_dir is destroyed, which removes the folder underneath.
    ~FullDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    bool fill() const {
        // Unbuffered, so that each write goes to the file system at once and a full disk shows in
        // its result.
        QFile filler(m_dir.filePath("filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The loop ends at the first block not written whole; that counts as a full disk only if
        // the file also reports an error.
        return filler.error() != QFile::NoError;
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

TEST(EndSignals, OnAFullDiskEveryFileKeepsItsContentWholeAndEachFailureIsNamed) {
    FullDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    make_program_folder(disk.path());
    // Taken before the program starts, so the comparison after the end covers the whole run, the
    // search included.
    const std::map<QString, QByteArray> before = store_files(disk.path());
    RunningProgram program(disk.path());
    ASSERT_TRUE(program.searched()) << program.process().readAllStandardError().toStdString();
    ASSERT_TRUE(disk.fill());

    const QString errors = program.endWith(SIGTERM);
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    EXPECT_EQ(store_files(disk.path()), before) << errors.toStdString();
    // Only a file whose bytes change is written: the search changed the keyword history.
    const QString keywords = QDir(disk.path()).filePath("kensaku.dat");
    EXPECT_TRUE(errors.contains(keywords)) << errors.toStdString();
    for (const char* name : {"kotav.ini", "kotav.dat", "bunrui.dat", "kensaku.dat"}) {
        // The lines of the standard error that name this file. Each must give some text after the
        // reason label; a file without a failure has no lines and passes.
        const QStringList lines = errors.split('\n').filter(QDir(disk.path()).filePath(name));
        for (const QString& line : lines)
            EXPECT_TRUE(line.contains(QStringLiteral("理由: ")) &&
                        !line.endsWith(QStringLiteral("理由: ")))
                << name << ": " << errors.toStdString();
    }
}

} // namespace
