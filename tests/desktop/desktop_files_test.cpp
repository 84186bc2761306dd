// The MIME definitions as an install compiles them, read through Qt's MIME database with the
// system's own beside them: tapes and states are known by their names and by their first
// bytes, and the desktop entry names only types that are defined.
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace tolvex {

// Qt Test runs initTestCase before the other slots, and both tests need it: it builds the MIME
// database and sets the variables that lead Qt to it.
class DesktopFilesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void files_are_known_by_name_and_by_their_first_bytes_data();
    void files_are_known_by_name_and_by_their_first_bytes();
    void the_desktop_entry_names_defined_types();

  private:
    QTemporaryDir data_;
    // Doubles as XDG_DATA_HOME, so the user's own MIME definitions cannot change the results.
    QTemporaryDir files_;
};

void DesktopFilesTest::initTestCase() {
    // update-mime-database expects this layout: it is given the mime folder and reads the XML
    // files in packages below it.
    const QString mime = data_.path() + "/mime";
    QVERIFY(QDir().mkpath(mime + "/packages"));
    QVERIFY(QFile::copy(TOLVEX_MIME_FILE, mime + "/packages/tolvex.xml"));
    QCOMPARE(QProcess::execute("update-mime-database", {mime}), 0);
    // Before the database is first used, which reads the folders once.
    qputenv("XDG_DATA_HOME", files_.path().toLocal8Bit());
    // The compiled definitions come first, and the system folders stay in the list because two
    // rows expect text/plain.
    qputenv("XDG_DATA_DIRS", (data_.path() + ":/usr/local/share:/usr/share").toLocal8Bit());
}

void DesktopFilesTest::files_are_known_by_name_and_by_their_first_bytes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    const QByteArray tape("TZGAME\rB\x00\x05", 10);
    const QByteArray state("TOLVEXST\x00\x01", 10);
    QTest::newRow("tape") << "game.k7" << tape << "application/x-proteus-tape";
    QTest::newRow("tape by its header") << "GAME" << tape << "application/x-proteus-tape";
    QTest::newRow("a one-letter name")
        << "a" << QByteArray("TZA\r") << "application/x-proteus-tape";
    QTest::newRow("state") << "s.tvs" << state << "application/x-tolvex-state";
    QTest::newRow("state by its magic") << "saved" << state << "application/x-tolvex-state";
    QTest::newRow("a five-letter name")
        << "b" << QByteArray("TZABCDE\rB") << "application/x-proteus-tape";
    // ABCDEF puts the carriage return one place later than ABCDE in the row above, and that alone
    // must turn a tape into plain text.
    QTest::newRow("six letters are no name") << "c" << QByteArray("TZABCDEF\rB") << "text/plain";
    QTest::newRow("text that starts like a tape")
        << "tz" << QByteArray("TZ=Europe/Paris\n") << "text/plain";
}

void DesktopFilesTest::files_are_known_by_name_and_by_their_first_bytes() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFile file(files_.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the database opens the file by its name.
    file.close();
    QCOMPARE(QMimeDatabase().mimeTypeForFile(file.fileName()).name(), type);
}

void DesktopFilesTest::the_desktop_entry_names_defined_types() {
    QFile entry(TOLVEX_DESKTOP_FILE);
    QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList types;
    // "MimeType=" is 9 characters long, hence mid(9). Empty parts are skipped because the list may
    // end with a semicolon.
    for (const QString& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith("MimeType=")) types = line.mid(9).split(';', Qt::SkipEmptyParts);
    // Without this count, an entry with no MimeType line would leave the loop below nothing to
    // check and pass.
    QCOMPARE(types.size(), 2);
    for (const QString& type : types) {
        const QMimeType defined = QMimeDatabase().mimeTypeForName(type);
        QVERIFY2(defined.isValid() && !defined.globPatterns().isEmpty(), qPrintable(type));
    }
}

} // namespace tolvex

QTEST_GUILESS_MAIN(tolvex::DesktopFilesTest)
#include "desktop_files_test.moc"
