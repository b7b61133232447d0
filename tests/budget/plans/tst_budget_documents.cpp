// The document store of the entries over MariaDB and a temporary store: copies named per plan line,
// failed copies, paths longer than their column, rolled-back saves, opening through the shell,
// removal only inside the store.
#include "budget/plans/dokumenty.h"
#include "budget/plans/Frm_Budzet_szcz.h"
#include "budget/plans/wpis.h"
#include "budget/plans/wpisy.h"
#include "entry_support.h"
#include "platform/sql/error.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>
#include <utility>

using namespace vorn;
using namespace vorn::test::budzet;
using budget::TF_Nowy_Podbudzet;

namespace {

const QString noDocument = QStringLiteral("Na dysku sieciowym nie znaleziono przypisanego dokumentu");

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// The desktop's programs: none, or one for PDF files.
class Desktop
{
public:
    Desktop()
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            qputenv(name, (dir_.path() + QLatin1Char('/') + QLatin1String(name)).toUtf8());
        QDir().mkpath(dir_.path() + QStringLiteral("/XDG_DATA_DIRS"));
        QFile::link(QStringLiteral("/usr/share/mime"), dir_.path() + QStringLiteral("/XDG_DATA_DIRS/mime"));
    }
    void pdfProgram(bool on) const
    {
        const QString file = dir_.path() + QStringLiteral("/XDG_DATA_HOME/applications/przegladarka.desktop");
        if (on)
            writeFile(
                file,
                "[Desktop Entry]\nType=Application\nName=PDF\nExec=true %f\nMimeType=application/pdf;\n");
        else
            QFile::remove(file);
    }

private:
    QTemporaryDir dir_;
};

// The entry window of a stored entry of line 4/4210, as its list opens it.
std::unique_ptr<TF_Nowy_Podbudzet> openForEdit(EntrySetup& s, int id)
{
    auto f = std::make_unique<TF_Nowy_Podbudzet>(s.ctx, nullptr);
    f->otworzDoEdycji(*budget::czytajWpis(s.ctx.Polacz(), headId, id), -1, nullptr, groupItem(s.ctx, 4),
                      QStringLiteral("4210 - x"));
    f->show();
    return f;
}

// Entry 1 opened for edit, or a new entry of line 4/4210, its invoice number typed and the file
// chosen as its document as the user chooses it; null when that went wrong.
std::unique_ptr<TF_Nowy_Podbudzet> entryWithDocument(EntrySetup& s, bool edit, const QString& faktura,
                                                     const QString& src)
{
    std::unique_ptr<TF_Nowy_Podbudzet> f;
    if (edit) {
        f = openForEdit(s, 1);
        f->ui->Faktura_Nr->setText(faktura);
    } else {
        f = newEntry(s.ctx);
        if (!chooseSubgroup(*f, 4210))
            return nullptr;
        typeInvoice(*f, faktura, QStringLiteral("1"));
    }
    s.fx.modals.expect(QStringLiteral("QFileDialog"), [&src](QDialog* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        dialog->setDirectory(QFileInfo(src).path());
        dialog->selectFile(QFileInfo(src).fileName());
        d->accept();
    });
    f->ui->dok_skan->click();
    if (!s.fx.modals.allUsed())
        return nullptr;
    return f;
}

struct DocSetup
{
    static ContextFlags withStore(const QString& path)
    {
        ContextFlags f;
        f.sciezkaSkan = path;
        return f;
    }
    DocSetup() : s(QStringLiteral("2018"), withStore(store.path())) {}
    QString vornb() const { return store.path() + QStringLiteral("/VORNB"); }
    QString line() const { return vornb() + QStringLiteral("/2018/4_4210"); }
    QString source(const QString& name, const QByteArray& bytes = "%PDF-1.4 faktura")
    {
        return writeFile(sources.filePath(name), bytes);
    }
    // The next file dialog picks this file.
    void choose(const QString& path)
    {
        s.fx.modals.expect(QStringLiteral("QFileDialog"), [path](QDialog* d) {
            auto* dialog = qobject_cast<QFileDialog*>(d);
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
            QVERIFY(dialog->nameFilters().first().startsWith(QStringLiteral("Wszystkie pliki")));
            dialog->setDirectory(QFileInfo(path).path());
            dialog->selectFile(QFileInfo(path).fileName());
            d->accept();
        });
    }
    // Entry 1 with this document path.
    void storedDocument(const QString& skan, int id = 1)
    {
        sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Skan = :s, Vat = '23' WHERE id = :id"),
                     {{QStringLiteral(":s"), skan}, {QStringLiteral(":id"), id}});
    }
    // A file of the line, entry id's document.
    QString storedFile(const QString& name, const QByteArray& bytes, int id = 1)
    {
        const QString path = writeFile(line() + QLatin1Char('/') + name, bytes);
        storedDocument(path, id);
        return path;
    }
    std::unique_ptr<TF_Nowy_Podbudzet> edit(int id = 1) { return openForEdit(s, id); }
    QString skanOf(int id) const
    {
        return sql::scalar(adminDb(), QStringLiteral("SELECT Skan FROM Budzet_szcz WHERE id = :id"),
                           {{QStringLiteral(":id"), id}})
            .toString();
    }

    QTemporaryDir store;
    QTemporaryDir sources;
    EntrySetup s;
};

// A document folder deep enough for a file name to bring the path of its copy on line 4/4210 to the
// column's length, over the fixture with entry 1 ready for an edit.
struct DeepStore
{
    static QString deep(const QString& root)
    {
        QString folder = root;
        while (folder.size() < 760)
            folder += QLatin1Char('/') + QString(150, u'k');
        return folder;
    }
    DeepStore() { sql::execute(adminDb(), QStringLiteral("UPDATE Budzet_szcz SET Vat = '23' WHERE id = 1")); }
    // The name of a document whose copy under its plain name has a path of this length.
    QString nameFor(int length) const
    {
        return QString(length - int(line.size()) - 4, u'f') + QStringLiteral(".pdf");
    }
    QString source(const QString& name, const QByteArray& bytes)
    {
        return writeFile(sources.filePath(name), bytes);
    }

    QTemporaryDir root;
    QTemporaryDir sources;
    const QString folder = deep(root.path());
    const QString line = folder + QStringLiteral("/VORNB/2018/4_4210/");
    EntrySetup s{QStringLiteral("2018"), DocSetup::withStore(folder)};
};

// The rows that name a document whose file is missing ("Na dysku sieciowym nie znaleziono...").
QStringList rowsWithoutTheirFile()
{
    QStringList out;
    QSqlQuery q(adminDb());
    q.exec(QStringLiteral("SELECT id, Skan FROM Budzet_szcz WHERE Skan <> '' ORDER BY id"));
    while (q.next())
        if (!QFileInfo(q.value(1).toString()).isFile())
            out << q.value(0).toString() + QStringLiteral(": ") + q.value(1).toString();
    return out;
}

// The rows of the tests of both deletions: the entry's, and its document's ("Usuń plik").
// Other connections inside a locked read now: while a test holds the row, one waiting for it.
int lockedReads()
{
    return sql::scalar(adminDb(), QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                 "WHERE INFO LIKE 'SELECT%FOR UPDATE%' AND ID <> CONNECTION_ID()"))
        .toInt();
}

void bothDeletions()
{
    QTest::addColumn<bool>("wholeEntry");
    QTest::newRow("the entry deleted") << true;
    QTest::newRow("its document taken off") << false;
}

// Another workstation: its own connection on its own thread, running `work` once started.
class Workstation
{
public:
    Workstation(const QString& name, std::function<void(QSqlDatabase)> work)
        : thread_([this, name, work = std::move(work)] {
              {
                  QSqlDatabase db = test::ScratchDatabase::instance().connect(name);
                  try {
                      work(db);
                  } catch (const std::exception& e) {
                      error_ = QString::fromUtf8(e.what());
                  }
                  db.close();
              }
              QSqlDatabase::removeDatabase(name);
              done_ = true;
          })
    {
    }
    ~Workstation() { join(); }
    bool done() const { return done_; }
    void join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    QString error() const { return error_; }

private:
    std::atomic<bool> done_{false};
    QString error_;
    std::thread thread_;
};

// Where two saves meet: each waits for the other, at most `time`; whether both came.
class Meeting
{
public:
    bool arrive(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        ++arrived_;
        wake_.notify_all();
        return wake_.wait_for(lock, time, [this] { return arrived_ >= 2; });
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    int arrived_ = 0;
};

// A new entry of the account's line 4 - 4210 of 2018 with a document, as its window hands it to the save.
budget::ZapisWpisu newEntryWithDocument(int head, const QString& faktura, const QString& store,
                                        const QString& src)
{
    budget::ZapisWpisu z;
    z.wpis.Head_ID = head;
    z.wpis.Rok_budzet = 2018;
    z.wpis.Grupa = 4;
    z.wpis.PGrupa = 4210;
    z.wpis.Faktura = faktura;
    z.wpis.Netto = 100;
    z.wpis.Vat = QStringLiteral("0");
    z.dokument = budget::DokumentDoZapisu{store, src, QFileInfo(src).fileName()};
    return z;
}

} // namespace

class TstBudgetDocuments : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desktop> desktop;

private Q_SLOTS:
    void initTestCase()
    {
        usePolishLocale();
        desktop = std::make_unique<Desktop>();
    }
    void cleanup()
    {
        budget::setBeforeEntryWrite({});
        budget::setBeforeDocumentCopy({});
        budget::setInsideEntryDelete({});
    }

    void entriesOfALineShareAFileName()
    {
        DocSetup d;
        const QString src = d.source(QStringLiteral("faktura.pdf"));
        for (int i = 0; i < 3; ++i) {
            auto f = newEntry(d.s.ctx);
            QVERIFY(chooseSubgroup(*f, 4210));
            typeInvoice(*f, QStringLiteral("FV/D%1").arg(i), QStringLiteral("1"));
            d.choose(src);
            f->ui->dok_skan->click();
            QCOMPARE(f->ui->skan_plik_zrodlo->text(), QDir::toNativeSeparators(src));
            QCOMPARE(f->skan_plik_docel, d.vornb() + QStringLiteral("/2018/faktura.pdf"));
            QCOMPARE(f->plik, QStringLiteral("faktura.pdf"));
            f->ui->Zapisz->click();
            QVERIFY2(d.s.fx.messages.isEmpty(), qPrintable(d.s.fx.messages.texts().join(u'\n')));
        }
        QVERIFY(d.s.fx.modals.allUsed());
        QCOMPARE(d.skanOf(5), d.line() + QStringLiteral("/faktura.pdf"));
        QCOMPARE(d.skanOf(6), d.line() + QStringLiteral("/6_faktura.pdf"));
        QCOMPARE(d.skanOf(7), d.line() + QStringLiteral("/7_faktura.pdf"));
        for (int id : {5, 6, 7})
            QCOMPARE(readFile(d.skanOf(id)), QByteArray("%PDF-1.4 faktura"));
        QCOMPARE(filesIn(d.vornb()).size(), 3);
    }

    void aSecondChoiceOpensTheChooserAgainAndUsunPlikDropsIt()
    {
        DocSetup d;
        auto f = newEntry(d.s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        typeInvoice(*f, QStringLiteral("FV/C"), QStringLiteral("1"));
        d.choose(d.source(QStringLiteral("a.pdf")));
        f->ui->dok_skan->click();
        const QString b = d.source(QStringLiteral("b.pdf"));
        d.choose(b);
        f->ui->dok_skan->click();
        QVERIFY(d.s.fx.modals.allUsed());
        QVERIFY(d.s.fx.messages.isEmpty());
        QCOMPARE(f->ui->skan_plik_zrodlo->text(), QDir::toNativeSeparators(b));
        f->ui->Button1->click();
        QVERIFY(f->ui->skan_plik_zrodlo->text().isEmpty());
        QVERIFY(f->skan_plik_docel.isEmpty());
        f->ui->Zapisz->click();
        QCOMPARE(entryValue(QStringLiteral("FV/C"), QStringLiteral("Skan")), QString());
        QVERIFY(filesIn(d.store.path()).isEmpty());
    }

    void withoutAFolderOnlyTheSettingsAreOffered()
    {
        EntrySetup s;
        auto f = newEntry(s.ctx);
        s.fx.messages.answerNext(QMessageBox::No);
        f->ui->dok_skan->click();
        QCOMPARE(s.fx.messages.last().title, QStringLiteral("Ustawienia..."));
        QCOMPARE(s.fx.messages.last().text,
                 QStringLiteral("Nie masz zdefionowanego katalogu sieciowego dla "
                                "elektronicznych dokumantów. Czy otworzyć okno ustawień?"));
        QCOMPARE(s.fx.messages.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(s.fx.modals.shown().isEmpty());
    }

    void aFailedCopyStoresNoPath_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("fault");
        QTest::newRow("new, source gone") << false << "source";
        QTest::newRow("new, no folder can be made") << false << "folder";
        QTest::newRow("edit, source gone") << true << "source";
    }
    void aFailedCopyStoresNoPath()
    {
        QFETCH(bool, edit);
        QFETCH(QString, fault);
        DocSetup d;
        const QString src = d.source(QStringLiteral("skan.jpg"), "JPEG");
        std::unique_ptr<TF_Nowy_Podbudzet> f;
        if (edit) {
            d.storedDocument(QString());
            f = d.edit();
            f->ui->Faktura_Nr->setText(QStringLiteral("FV/F"));
        } else {
            f = newEntry(d.s.ctx);
            QVERIFY(chooseSubgroup(*f, 4210));
            typeInvoice(*f, QStringLiteral("FV/F"), QStringLiteral("1"));
        }
        d.choose(src);
        f->ui->dok_skan->click();
        if (fault == QLatin1String("source"))
            QFile::remove(src);
        else
            writeFile(d.vornb(), "a file where the store's folder belongs");
        f->ui->Zapisz->click();
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/F'")), 1);
        QCOMPARE(entryValue(QStringLiteral("FV/F"), QStringLiteral("Skan")), QString());
        QCOMPARE(d.s.fx.messages.last().text,
                 edit ? QStringLiteral("Nie udało się skopiować pliku na dysk sieciowy")
                      : QStringLiteral("Nie skopiowano"));
        QCOMPARE(d.s.fx.messages.messages().size(), 1);
        QCOMPARE(filesIn(d.store.path()).size(), fault == QLatin1String("folder") ? 1 : 0);
    }

    // The path of a document in the store is composed by the program: one longer than its column is
    // refused in Polish before anything is copied or written, in a new entry and in an edit; one of
    // the column's length is stored whole.
    void aStorePathLongerThanItsColumnIsRefused_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("past"); // characters past the column
        QTest::newRow("new, the column's length") << false << 0;
        QTest::newRow("new, a character more") << false << 1;
        QTest::newRow("edit, the column's length") << true << 0;
        QTest::newRow("edit, a character more") << true << 1;
    }
    void aStorePathLongerThanItsColumnIsRefused()
    {
        QFETCH(bool, edit);
        QFETCH(int, past);
        DeepStore d;
        const QString name = d.nameFor(budget::szerokosc::Skan + past);
        QVERIFY(name.size() > 10 && name.size() < 250);
        const QString src = d.source(name, "%PDF-1.4 faktura");
        const auto entry1 = [] {
            return sql::scalar(adminDb(), QStringLiteral("SELECT CONCAT_WS('|', Faktura, Skan) FROM Budzet_szcz "
                                                         "WHERE id = 1"))
                .toString();
        };
        const QString before = entry1();
        const auto f = entryWithDocument(d.s, edit, QStringLiteral("FV/L"), src);
        QVERIFY(f);
        const int entries = countEntries();
        f->ui->Zapisz->click();
        if (past == 0) {
            QVERIFY2(d.s.fx.messages.isEmpty(), qPrintable(d.s.fx.messages.texts().join(u'\n')));
            QCOMPARE(entryValue(QStringLiteral("FV/L"), QStringLiteral("Skan")), d.line + name);
            QCOMPARE(readFile(d.line + name), QByteArray("%PDF-1.4 faktura"));
            return;
        }
        QCOMPARE(d.s.fx.messages.messages().size(), 1);
        QCOMPARE(d.s.fx.messages.last().title, QStringLiteral("Za długa ścieżka..."));
        QCOMPARE(d.s.fx.messages.last().text,
                 QStringLiteral("Ścieżka dokumentu na dysku sieciowym byłaby dłuższa niż 1000 znaków:\n") +
                     QDir::toNativeSeparators(d.line + name) +
                     QStringLiteral("\nWybierz dokument o krótszej nazwie albo krótszy katalog dokumentów w "
                                    "ustawieniach."));
        QVERIFY(f->isVisible());
        QCOMPARE(f->ui->Faktura_Nr->text(), QStringLiteral("FV/L"));
        QCOMPARE(countEntries(), entries);
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/L'")), 0);
        QCOMPARE(entry1(), before);
        QVERIFY(!QFileInfo::exists(d.folder + QStringLiteral("/VORNB")));
    }

    // Another workstation stores a file of the same name on the same line while this save copies: its
    // file stays as it is, and this copy takes the entry's own name, which is checked against the
    // column in its turn: stored whole when it fits, refused in Polish when only the plain name fits.
    void aFileOfTheSameNameStoredMeanwhileKeepsThePathInItsColumn_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("plainLength");
        QTest::addColumn<bool>("stored");
        QTest::newRow("new, its own name fits") << false << budget::szerokosc::Skan - 2 << true;
        QTest::newRow("new, only the plain name fits") << false << budget::szerokosc::Skan << false;
        QTest::newRow("edit, only the plain name fits") << true << budget::szerokosc::Skan - 1 << false;
    }
    void aFileOfTheSameNameStoredMeanwhileKeepsThePathInItsColumn()
    {
        QFETCH(bool, edit);
        QFETCH(int, plainLength);
        QFETCH(bool, stored);
        DeepStore d;
        const QString name = d.nameFor(plainLength);
        const QString src = d.source(name, "%PDF-1.4 nasza faktura");
        const int id =
            edit ? 1 : sql::scalar(adminDb(), QStringLiteral("SELECT MAX(id) + 1 FROM Budzet_szcz")).toInt();
        const QString own = d.line + QString::number(id) + QLatin1Char('_') + name;
        QCOMPARE(own.size() <= budget::szerokosc::Skan, stored);
        const auto skanOfEntry1 = [] {
            return sql::scalar(adminDb(), QStringLiteral("SELECT Skan FROM Budzet_szcz WHERE id = 1"))
                .toString();
        };
        const QString entry1 = skanOfEntry1();

        const auto f = entryWithDocument(d.s, edit, QStringLiteral("FV/W"), src);
        QVERIFY(f);

        QStringList copies;
        budget::setBeforeDocumentCopy([&](const QString& target) {
            if (copies.isEmpty())
                writeFile(d.line + name, "%PDF-1.4 faktura innego stanowiska");
            copies << target;
        });
        const int entries = countEntries();
        f->ui->Zapisz->click();

        QCOMPARE(copies.first(), d.line + name);
        QCOMPARE(readFile(d.line + name), QByteArray("%PDF-1.4 faktura innego stanowiska"));
        if (stored) {
            QVERIFY2(d.s.fx.messages.isEmpty(), qPrintable(d.s.fx.messages.texts().join(u'\n')));
            QCOMPARE(entryValue(QStringLiteral("FV/W"), QStringLiteral("Skan")), own);
            QCOMPARE(readFile(own), QByteArray("%PDF-1.4 nasza faktura"));
            QCOMPARE(filesIn(d.root.path()), (QStringList{own, d.line + name}));
            return;
        }
        QCOMPARE(copies.size(), 1); // the entry's own name is never tried
        QCOMPARE(d.s.fx.messages.messages().size(), 1);
        QCOMPARE(d.s.fx.messages.last().title, QStringLiteral("Za długa ścieżka..."));
        QCOMPARE(d.s.fx.messages.last().text,
                 QStringLiteral("Ścieżka dokumentu na dysku sieciowym byłaby dłuższa niż 1000 znaków:\n") +
                     QDir::toNativeSeparators(own) +
                     QStringLiteral("\nWybierz dokument o krótszej nazwie albo krótszy katalog dokumentów w "
                                    "ustawieniach."));
        QCOMPARE(countEntries(), entries);
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/W'")), 0);
        QCOMPARE(skanOfEntry1(), entry1);
        QCOMPARE(filesIn(d.root.path()), QStringList{d.line + name});
    }

    void aSaveThatRollsBackRemovesItsCopy()
    {
        DocSetup d;
        budget::setBeforeEntryWrite([] { throw sql::DbError(QStringLiteral("Zapis przerwany przez test")); });
        auto f = newEntry(d.s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        typeInvoice(*f, QStringLiteral("FV/R"), QStringLiteral("1"));
        const QString src = d.source(QStringLiteral("faktura.pdf"));
        d.choose(src);
        f->ui->dok_skan->click();
        f->ui->Zapisz->click();
        QCOMPARE(d.s.fx.messages.last().title, QStringLiteral("Błąd zapisu..."));
        QCOMPARE(countEntries(), 4);
        QVERIFY(filesIn(d.store.path()).isEmpty());
        QCOMPARE(f->ui->skan_plik_zrodlo->text(), QDir::toNativeSeparators(src));
        // Once the fault is gone the same save stores the row and its copy.
        budget::setBeforeEntryWrite({});
        f->ui->Zapisz->click();
        QCOMPARE(entryValue(QStringLiteral("FV/R"), QStringLiteral("Skan")),
                 d.line() + QStringLiteral("/faktura.pdf"));
        QCOMPARE(filesIn(d.store.path()), QStringList{d.line() + QStringLiteral("/faktura.pdf")});
    }

    void openingADocument_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("skan");
        QTest::addColumn<bool>("program");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("title");
        for (const char* from : {"list", "entry"}) {
            const QByteArray w(from);
            if (w == "list")
                QTest::newRow("list, no document") << "list"
                                                   << "" << true << true << "Brak dokumentu...";
            QTest::newRow((w + ", missing file").constData())
                << from << "missing" << true << true << "Brak dokumentu...";
            QTest::newRow((w + ", no program").constData())
                << from << "file" << false << true << "Brak programu...";
            QTest::newRow((w + ", failure").constData())
                << from << "file" << true << false << "Błąd otwierania...";
            QTest::newRow((w + ", opened").constData()) << from << "file" << true << true << "";
        }
    }
    void openingADocument()
    {
        QFETCH(QString, from);
        QFETCH(QString, skan);
        QFETCH(bool, program);
        QFETCH(bool, opens);
        QFETCH(QString, title);
        DocSetup d;
        const QString path = d.line() + QStringLiteral("/faktura.pdf");
        if (skan == QLatin1String("file"))
            writeFile(path, "%PDF-1.4");
        d.storedDocument(skan.isEmpty() ? QString() : path);
        desktop->pdfProgram(program);
        d.s.fx.shell.setResult(opens);
        if (from == QLatin1String("list")) {
            budget::TF_Budzet_szcz w(d.s.ctx, nullptr, szczegoly4210());
            w.show();
            QTRY_COMPARE(w.ui->PC1->currentWidget(), w.ui->Tab_lista);
            w.ui->Lista->setCurrentItem(w.ui->Lista->topLevelItem(0));
            w.ui->dokument->click();
        } else {
            auto f = d.edit();
            QVERIFY(f->Jest_skan_edycja);
            QCOMPARE(f->ui->skan_plik_zrodlo->text(), QStringLiteral("faktura.pdf"));
            f->ui->dok_skan->click();
        }
        desktop->pdfProgram(false);
        const bool reachesShell = skan == QLatin1String("file") && program;
        QCOMPARE(d.s.fx.shell.calls().size(), reachesShell ? 1 : 0);
        if (reachesShell) {
            QCOMPARE(d.s.fx.shell.calls().first().verb, QStringLiteral("open"));
            QCOMPARE(d.s.fx.shell.calls().first().target, path);
        }
        if (title.isEmpty()) {
            QVERIFY(d.s.fx.messages.isEmpty());
            return;
        }
        QCOMPARE(d.s.fx.messages.messages().size(), 1);
        QCOMPARE(d.s.fx.messages.last().title, title);
        const QString text =
            skan.isEmpty() ? QStringLiteral("Na daną pozycję nie zarejestrowano żadengo dokumentu w "
                                            "formie elektronicznej")
            : skan == QLatin1String("missing") ? noDocument
            : !program ? QStringLiteral("Nie ma żadnego zainstalowanego programu skojarzonego z takim "
                                        "typem pliku!")
                       : QStringLiteral("Próba otwarcia pliku zakończyła się niepowodzeniem!");
        QCOMPARE(d.s.fx.messages.last().text, text);
    }

    void usunPlikClearsTheDocumentEvenWhenCancelled()
    {
        DocSetup d;
        const QString path = writeFile(d.line() + QStringLiteral("/faktura.pdf"), "%PDF");
        d.storedDocument(path);
        auto f = d.edit();
        d.s.fx.messages.answerNext(QMessageBox::No);
        f->ui->Button1->click();
        QCOMPARE(d.s.fx.messages.last().title, QStringLiteral("Usunięcie..."));
        QCOMPARE(d.s.fx.messages.last().text,
                 QStringLiteral("Czy na pewno chcesz usunąć dokument: faktura.pdf?"));
        QCOMPARE(d.skanOf(1), path);
        QVERIFY(QFileInfo::exists(path));
        f->ui->Button1->click();
        QCOMPARE(d.skanOf(1), QString());
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(f->ui->skan_plik_zrodlo->text().isEmpty());
        QVERIFY(!f->Jest_skan_edycja);
        f->ui->Anuluj->click();
        QCOMPARE(d.skanOf(1), QString());
    }

    void aDocumentChosenAfterUsunPlikIsStored()
    {
        DocSetup d;
        d.storedDocument(writeFile(d.line() + QStringLiteral("/stary.pdf"), "%PDF old"));
        auto f = d.edit();
        f->ui->Button1->click();
        d.choose(d.source(QStringLiteral("nowy.pdf"), "%PDF new"));
        f->ui->dok_skan->click();
        f->ui->Zapisz->click();
        QVERIFY2(d.s.fx.messages.messages().size() == 1, qPrintable(d.s.fx.messages.texts().join(u'\n')));
        QCOMPARE(d.skanOf(1), d.line() + QStringLiteral("/nowy.pdf"));
        QCOMPARE(filesIn(d.store.path()), QStringList{d.line() + QStringLiteral("/nowy.pdf")});
    }

    // An edit of an entry that has a document keeps it, whatever else changes.
    void anEditKeepsItsStoredDocument()
    {
        DocSetup d;
        const QString path = writeFile(d.line() + QStringLiteral("/faktura.pdf"), "%PDF");
        d.storedDocument(path);
        auto f = d.edit();
        f->FormActivate(); // a later activation does not change what opening found
        QVERIFY(f->Jest_skan_edycja);
        f->ui->Faktura_Nr->setText(QStringLiteral("FV/K"));
        f->ui->Zapisz->click();
        QCOMPARE(entryValue(QStringLiteral("FV/K"), QStringLiteral("Skan")), path);
        QCOMPARE(filesIn(d.store.path()), QStringList{path});
    }

    // Deleting an entry deletes its document inside the store only; "Usuń plik" likewise.
    void deletesStayInsideTheStore_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("inside the store") << "inside" << true;
        QTest::newRow("outside") << "outside" << false;
        QTest::newRow("outside through ..") << "dots" << false;
        QTest::newRow("a link inside to outside") << "link" << false;
        QTest::newRow("the document folder itself") << "root" << false;
    }
    void deletesStayInsideTheStore()
    {
        QFETCH(QString, where);
        QFETCH(bool, deleted);
        DocSetup d;
        const QString outside = writeFile(d.store.path() + QStringLiteral("/obcy.pdf"), "%PDF foreign");
        QDir().mkpath(d.line());
        QString path;
        if (where == QLatin1String("inside"))
            path = writeFile(d.line() + QStringLiteral("/faktura.pdf"), "%PDF");
        else if (where == QLatin1String("outside"))
            path = outside;
        else if (where == QLatin1String("dots"))
            path = d.line() + QStringLiteral("/../../../obcy.pdf");
        else if (where == QLatin1String("link")) {
            QDir().mkpath(d.line());
            path = d.line() + QStringLiteral("/link.pdf");
            QVERIFY(QFile::link(outside, path));
        } else
            path = writeFile(d.store.path() + QStringLiteral("/VORNB.pdf"), "%PDF beside");
        QVERIFY(QFileInfo::exists(path));
        const QString target = QFileInfo(path).canonicalFilePath();
        // "Usuń plik" on entry 1, then the entries window deletes entry 2 with the same path.
        d.storedDocument(path, 1);
        d.storedDocument(path, 2);
        {
            auto f = d.edit(1);
            f->ui->Button1->click();
            QCOMPARE(d.skanOf(1), QString());
            QCOMPARE(QFileInfo::exists(target), !deleted);
        }
        if (deleted)
            writeFile(path, "%PDF again");
        budget::TF_Budzet_szcz w(d.s.ctx, nullptr, szczegoly4210());
        w.show();
        QTRY_COMPARE(w.ui->PC1->currentWidget(), w.ui->Tab_lista);
        w.ui->Lista->setCurrentItem(w.ui->Lista->topLevelItem(1));
        QCOMPARE(w.ui->Lista->currentItem()->text(0), QStringLiteral("2"));
        w.ui->Usun->click();
        QCOMPARE(countEntries(QStringLiteral("id = 2")), 0);
        QCOMPARE(QFileInfo::exists(target), !deleted);
        QVERIFY(QFileInfo::exists(outside));
    }

    // An entry deleted from its list takes the document its row holds as it is deleted, not the one
    // its list row named when it was loaded: meanwhile another workstation may have taken the
    // document off the entry and stored another entry's document under the freed name.
    void aDeletionTakesTheDocumentItsRowHolds_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("left"); // the files of the line after the deletion
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("freed and given to another entry") << "reused" << QStringList{"faktura.pdf"};
        QTest::newRow("replaced by another document") << "replaced" << QStringList{"faktura.pdf"};
    }
    void aDeletionTakesTheDocumentItsRowHolds()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, left);
        DocSetup d;
        QDir().mkpath(d.line());
        const QString listed = writeFile(d.line() + QStringLiteral("/faktura.pdf"), "%PDF entry one");
        d.storedDocument(listed, 1);
        budget::TF_Budzet_szcz w(d.s.ctx, nullptr, szczegoly4210());
        w.show();
        QTRY_COMPARE(w.ui->PC1->currentWidget(), w.ui->Tab_lista);
        QTreeWidgetItem* row = w.ui->Lista->topLevelItem(0);
        QCOMPARE(row->text(0), QStringLiteral("1"));
        QCOMPARE(row->text(9), listed);

        // The other workstation, on its own connection, while the list stands loaded.
        if (meanwhile == QLatin1String("reused")) {
            QVERIFY(QFile::remove(listed));
            d.storedDocument(QString(), 1);
            writeFile(listed, "%PDF entry two");
            d.storedDocument(listed, 2);
        } else if (meanwhile == QLatin1String("replaced")) {
            d.storedDocument(writeFile(d.line() + QStringLiteral("/1_skan.pdf"), "%PDF entry one again"), 1);
        }

        w.ui->Lista->setCurrentItem(row);
        w.ui->Usun->click();
        QCOMPARE(d.s.fx.messages.last().title, QStringLiteral("Usunięcie..."));
        QCOMPARE(countEntries(QStringLiteral("id = 1")), 0);
        QStringList files;
        for (const QString& f : filesIn(d.line()))
            files << QFileInfo(f).fileName();
        QCOMPARE(files, left);
        if (meanwhile == QLatin1String("reused")) {
            QCOMPARE(d.skanOf(2), listed);
            QCOMPARE(readFile(listed), QByteArray("%PDF entry two"));
        }
    }

    // "Usuń plik" takes off the document the entry's row holds when "Tak" is answered, not the one
    // its window showed: while the question is up another installation may have taken the document
    // off the entry and stored another entry's document under the freed name, or given the entry
    // another document; the other installation's file and row stay as it left them.
    void usunPlikTakesTheDocumentItsRowHolds_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("skan1");    // entry 1's document after, relative to the line
        QTest::addColumn<QStringList>("left"); // the files of the line after
        QTest::newRow("nothing") << "" << "" << QStringList{};
        QTest::newRow("freed and given to another entry") << "reused" << "" << QStringList{"faktura.pdf"};
        QTest::newRow("replaced by another document") << "replaced" << "1_skan.pdf" << QStringList{"1_skan.pdf"};
    }
    void usunPlikTakesTheDocumentItsRowHolds()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, skan1);
        QFETCH(QStringList, left);
        DocSetup d;
        const QString shown = d.storedFile(QStringLiteral("faktura.pdf"), "%PDF entry one");
        const QString other = d.line() + QStringLiteral("/1_skan.pdf");
        editEntryOne(d.s, [&](TF_Nowy_Podbudzet* f) {
            QCOMPARE(f->ui->skan_plik_zrodlo->text(), QStringLiteral("faktura.pdf"));
            d.s.fx.messages.answerNext(QMessageBox::Yes, [&] {
                // The other installation, on its own connection.
                if (meanwhile == QLatin1String("reused")) {
                    QFile::remove(shown);
                    d.storedDocument(QString(), 1);
                    writeFile(shown, "%PDF entry two");
                    d.storedDocument(shown, 2);
                } else if (meanwhile == QLatin1String("replaced")) {
                    QFile::remove(shown);
                    d.storedDocument(writeFile(other, "%PDF entry one again"), 1);
                }
            });
            QTest::mouseClick(f->ui->Button1, Qt::LeftButton);
            const QList<ui::Message> m = d.s.fx.messages.messages();
            QVERIFY(!m.isEmpty());
            QCOMPARE(m.first().title, QStringLiteral("Usunięcie..."));
            QCOMPARE(m.first().text, QStringLiteral("Czy na pewno chcesz usunąć dokument: faktura.pdf?"));
            if (skan1.isEmpty()) {
                QCOMPARE(m.size(), 1);
                QVERIFY(f->ui->skan_plik_zrodlo->text().isEmpty());
                QVERIFY(f->skan_plik_docel.isEmpty());
                QVERIFY(!f->Jest_skan_edycja);
                QCOMPARE(f->lista->topLevelItem(0)->text(9), QString());
            } else {
                // Told so, and shown the document the entry holds now.
                QCOMPARE(m.size(), 2);
                QCOMPARE(m.last().title, QStringLiteral("Usunięcie..."));
                QCOMPARE(m.last().icon, QMessageBox::Warning);
                QCOMPARE(m.last().text, QStringLiteral("W międzyczasie na innym stanowisku przypisano tej pozycji "
                                                       "inny dokument: 1_skan.pdf\nNie usunięto żadnego pliku."));
                QCOMPARE(f->ui->skan_plik_zrodlo->text(), QStringLiteral("1_skan.pdf"));
                QCOMPARE(f->skan_plik_docel, other);
                QVERIFY(f->Jest_skan_edycja);
                QCOMPARE(f->lista->topLevelItem(0)->text(9), other);
            }
        });
        QCOMPARE(d.skanOf(1), skan1.isEmpty() ? QString() : d.line() + QLatin1Char('/') + skan1);
        QStringList files;
        for (const QString& f : filesIn(d.line()))
            files << QFileInfo(f).fileName();
        QCOMPARE(files, left);
        if (meanwhile == QLatin1String("reused")) {
            QCOMPARE(d.skanOf(2), shown);
            QCOMPARE(readFile(shown), QByteArray("%PDF entry two"));
        }
        if (meanwhile == QLatin1String("replaced"))
            QCOMPARE(readFile(other), QByteArray("%PDF entry one again"));
        QCOMPARE(rowsWithoutTheirFile(), QStringList{});
    }

    // Deleting an entry and taking its document off it each read the row locked and write it in one
    // unit of work: another workstation that would take the document off the entry meanwhile, and
    // give its name to a new entry's document, waits until the commit and then finds nothing to take.
    void aDeletionHoldsItsRowUntilItsCommit_data() { bothDeletions(); }
    void aDeletionHoldsItsRowUntilItsCommit()
    {
        QFETCH(bool, wholeEntry);
        DocSetup d;
        const QString path = d.storedFile(QStringLiteral("faktura.pdf"), "%PDF entry one");
        const QString src = d.source(QStringLiteral("faktura.pdf"), "%PDF their new entry");
        std::unique_ptr<Workstation> other;
        std::atomic<bool> theirsTaken{false};
        bool waited = false;
        std::atomic<bool> started{false};
        budget::setInsideEntryDelete([&](int step) {
            if (step != 1 || started.exchange(true))
                return;
            other = std::make_unique<Workstation>(QStringLiteral("fx_other"), [&](QSqlDatabase db) {
                // "Usuń plik" on entry 1 there, then a new entry whose document has the freed name.
                if (budget::usunSkan(db, headId, 1, path, d.store.path()).stan !=
                    budget::UsuniecieSkanu::Stan::Usunieto)
                    return;
                theirsTaken = true;
                budget::zapiszWpis(db, newEntryWithDocument(headId, QStringLiteral("FV/T"), d.store.path(), src));
            });
            // Until the other workstation is seen in its locked read of the row this one holds, or
            // has ended without waiting.
            waited = QTest::qWaitFor([&] { return lockedReads() > 0 || other->done(); }, 20000) &&
                     !other->done() && lockedReads() > 0;
        });
        if (wholeEntry)
            budget::usunWpis(d.s.ctx.Polacz(), headId, 1, d.store.path());
        else
            QCOMPARE(budget::usunSkan(d.s.ctx.Polacz(), headId, 1, path, d.store.path()).stan,
                     budget::UsuniecieSkanu::Stan::Usunieto);
        QVERIFY(other);
        other->join();
        QVERIFY2(waited, "the other workstation did not wait for the row");
        QVERIFY(!theirsTaken);
        QCOMPARE(other->error(), wholeEntry ? budget::pozycjaUsunieta() : QString());
        QCOMPARE(countEntries(QStringLiteral("Faktura = 'FV/T'")), 0);
        QCOMPARE(countEntries(QStringLiteral("id = 1")), wholeEntry ? 0 : 1);
        QVERIFY(filesIn(d.store.path()).isEmpty());
        QCOMPARE(rowsWithoutTheirFile(), QStringList{});
    }

    // A deletion whose commit fails (its connection lost after its statement) keeps the document:
    // the row still names it, so the file is not touched before the commit.
    void aDeletionWhoseCommitFailsKeepsTheDocument_data() { bothDeletions(); }
    void aDeletionWhoseCommitFailsKeepsTheDocument()
    {
        QFETCH(bool, wholeEntry);
        DocSetup d;
        const QString path = d.storedFile(QStringLiteral("faktura.pdf"), "%PDF entry one");
        const QString name = QStringLiteral("fx_lost");
        {
            QSqlDatabase db = test::ScratchDatabase::instance().connect(name);
            const int connection = sql::scalar(db, QStringLiteral("SELECT CONNECTION_ID()")).toInt();
            QList<int> steps;
            budget::setInsideEntryDelete([&](int step) {
                steps << step;
                if (step != 2)
                    return;
                sql::execute(adminDb(), QStringLiteral("KILL CONNECTION %1").arg(connection));
                QTRY_COMPARE(sql::scalar(adminDb(), QStringLiteral("SELECT COUNT(*) FROM "
                                                                   "information_schema.PROCESSLIST WHERE ID = :id"),
                                         {{QStringLiteral(":id"), connection}})
                                 .toInt(),
                             0);
            });
            bool failed = false;
            try {
                if (wholeEntry)
                    budget::usunWpis(db, headId, 1, d.store.path());
                else
                    budget::usunSkan(db, headId, 1, path, d.store.path());
            } catch (const sql::DbError&) {
                failed = true;
            }
            QCOMPARE(steps, (QList<int>{1, 2}));
            QVERIFY(failed);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(d.skanOf(1), path);
        QCOMPARE(readFile(path), QByteArray("%PDF entry one"));
    }

    // A row naming a file already gone from the disk: once the deletion has committed, another
    // workstation's save may create a file under that freed name before the deletion would remove
    // it. The deletion removes only a file that stood while it held the row, so the new one stays.
    void aFileMadeUnderTheFreedNameAfterTheCommitStays_data() { bothDeletions(); }
    void aFileMadeUnderTheFreedNameAfterTheCommitStays()
    {
        QFETCH(bool, wholeEntry);
        DocSetup d;
        const QString path = d.line() + QStringLiteral("/faktura.pdf");
        d.storedDocument(path, 1);
        QList<int> steps;
        budget::setInsideEntryDelete([&](int step) {
            steps << step;
            if (step == 3)
                writeFile(path, "%PDF their new entry");
        });
        if (wholeEntry)
            budget::usunWpis(d.s.ctx.Polacz(), headId, 1, d.store.path());
        else
            QCOMPARE(budget::usunSkan(d.s.ctx.Polacz(), headId, 1, path, d.store.path()).stan,
                     budget::UsuniecieSkanu::Stan::Usunieto);
        QCOMPARE(steps, (QList<int>{1, 2, 3}));
        QCOMPARE(readFile(path), QByteArray("%PDF their new entry"));
    }

    // Two workstations save new entries at once on line 4 - 4210 of 2018, with documents of one name
    // whose plain name entry 1 holds: on one plan line they take turns; two accounts sharing the
    // document folder meet inside their saves, with the same next id, at the copy. Each row names a
    // file of its own, each file holds its own document, and entry 1's stays.
    void twoNewEntriesWithOneDocumentNameAtOnce_data()
    {
        QTest::addColumn<int>("secondHead");
        QTest::addColumn<bool>("meet"); // one plan line: the second save waits on the line's lock
        QTest::newRow("one plan line") << int(headId) << false;
        QTest::newRow("two accounts, one document folder") << int(otherHead) << true;
    }
    void twoNewEntriesWithOneDocumentNameAtOnce()
    {
        QFETCH(int, secondHead);
        QFETCH(bool, meet);
        DocSetup d;
        planLine(5, otherHead, 2018, 4, 4210, QStringLiteral("999.00"));
        const QString taken = d.storedFile(QStringLiteral("faktura.pdf"), "%PDF entry one");
        QTemporaryDir second;
        const QString src1 = d.source(QStringLiteral("faktura.pdf"), "%PDF workstation 1");
        const QString src2 = writeFile(second.filePath(QStringLiteral("faktura.pdf")), "%PDF workstation 2");
        Meeting meeting;
        std::atomic<int> met{0};
        if (meet)
            budget::setBeforeDocumentCopy([&](const QString&) {
                thread_local bool arrived = false;
                if (!std::exchange(arrived, true) && meeting.arrive(std::chrono::seconds(20)))
                    ++met;
            });
        std::array<budget::WynikZapisu, 2> results;
        {
            const auto save = [&](int n, int head, const QString& src) {
                const auto work = [&, n, head, src](QSqlDatabase db) {
                    results[std::size_t(n - 1)] = budget::zapiszWpis(
                        db, newEntryWithDocument(head, QStringLiteral("WS%1").arg(n), d.store.path(), src));
                };
                return std::make_unique<Workstation>(QStringLiteral("fx_ws%1").arg(n), work);
            };
            const auto a = save(1, headId, src1);
            const auto b = save(2, secondHead, src2);
            a->join();
            b->join();
            QCOMPARE(a->error(), QString());
            QCOMPARE(b->error(), QString());
        }
        if (meet)
            QCOMPARE(met.load(), 2);
        QStringList named;
        for (int n : {1, 2}) {
            const budget::WynikZapisu& r = results.at(std::size_t(n - 1));
            QCOMPARE(int(r.stan), int(budget::WynikZapisu::Stan::Zapisano));
            QVERIFY(!r.kopiaNieudana);
            const QString skan = entryValue(QStringLiteral("WS%1").arg(n), QStringLiteral("Skan"));
            QCOMPARE(skan, r.Skan);
            QCOMPARE(QFileInfo(skan).path(), d.line());
            QCOMPARE(readFile(skan), QByteArray("%PDF workstation ") + QByteArray::number(n));
            named << skan;
        }
        QVERIFY(named.first() != named.last());
        QCOMPARE(readFile(taken), QByteArray("%PDF entry one"));
        named << taken;
        named.sort();
        QCOMPARE(filesIn(d.store.path()), named);
        QCOMPARE(rowsWithoutTheirFile(), QStringList{});
    }

    // A name that a file or a row holds already is never given to a new document: a file of the
    // entry's own name left behind is not replaced, and a row naming a file gone from the disk does
    // not come to share the new one.
    void aNameAFileOrARowHoldsIsNotTaken_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("expected"); // the new entry's document, relative to the line
        QTest::newRow("its own name by a file left behind") << "file" << "5_2_faktura.pdf";
        QTest::newRow("the plain name by a row whose file is gone") << "row" << "5_faktura.pdf";
    }
    void aNameAFileOrARowHoldsIsNotTaken()
    {
        QFETCH(QString, held);
        QFETCH(QString, expected);
        DocSetup d;
        const QString plain = d.line() + QStringLiteral("/faktura.pdf");
        const QString leftBehind = d.line() + QStringLiteral("/5_faktura.pdf");
        d.storedDocument(plain, 1);
        if (held == QLatin1String("file")) {
            writeFile(plain, "%PDF entry one");
            writeFile(leftBehind, "%PDF left behind");
        }
        auto f = newEntry(d.s.ctx);
        QVERIFY(chooseSubgroup(*f, 4210));
        typeInvoice(*f, QStringLiteral("FV/N"), QStringLiteral("1"));
        d.choose(d.source(QStringLiteral("faktura.pdf"), "%PDF new"));
        f->ui->dok_skan->click();
        f->ui->Zapisz->click();
        QVERIFY2(d.s.fx.messages.isEmpty(), qPrintable(d.s.fx.messages.texts().join(u'\n')));
        QCOMPARE(entryValue(QStringLiteral("FV/N"), QStringLiteral("id")), QStringLiteral("5"));
        QCOMPARE(entryValue(QStringLiteral("FV/N"), QStringLiteral("Skan")), d.line() + QLatin1Char('/') + expected);
        QCOMPARE(readFile(d.line() + QLatin1Char('/') + expected), QByteArray("%PDF new"));
        if (held == QLatin1String("file")) {
            QCOMPARE(readFile(plain), QByteArray("%PDF entry one"));
            QCOMPARE(readFile(leftBehind), QByteArray("%PDF left behind"));
        } else {
            QVERIFY(!QFileInfo::exists(plain));
        }
    }

    void theStoreNamesItsFiles_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("plik");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "/srv/dok"
                               << "a.pdf"
                               << "/srv/dok/VORNB/2018/4_4210/a.pdf";
        QTest::newRow("trailing separator") << "/srv/dok/"
                                            << "a.pdf"
                                            << "/srv/dok/VORNB/2018/4_4210/a.pdf";
        QTest::newRow("a path as the name keeps its file name") << "/srv/dok"
                                                                << "../../etc/a.pdf"
                                                                << "/srv/dok/VORNB/2018/4_4210/a.pdf";
    }
    void theStoreNamesItsFiles()
    {
        QFETCH(QString, folder);
        QFETCH(QString, plik);
        QFETCH(QString, expected);
        const budget::CeleDokumentu cele = budget::celeDokumentu(folder, 2018, 4, 4210, plik, 9);
        QCOMPARE(cele.zwykly, expected);
        QCOMPARE(cele.zajety, QFileInfo(expected).path() + QStringLiteral("/9_a.pdf"));
    }
};

QTEST_MAIN(TstBudgetDocuments)
#include "tst_budget_documents.moc"
