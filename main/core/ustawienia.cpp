/*
 * Moves the settings between row 1 of the local table Ustawienia, the copies in the context and
 * the controls of the settings window. At the start Odczyt_Ustawien fills the copies from the row
 * and sets the desktop's reminder panel to match. For a save, checkSettings has to pass before
 * settingsFromForm builds the copies, because the latter ignores a port it cannot read;
 * writeSettingsRow then stores them. The program password takes its own path through
 * writeProgramPassword, which keeps the shared account, the local row and the context on the same
 * hash.
 */
#include "main/core/ustawienia.h"

#include "main/core/kolory.h"
#include "main/core/pulpit.h"
#include "platform/auth/password.h"
#include "platform/sql/local.h"
#include "platform/sql/query.h"
#include "platform/sql/transaction.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSqlRecord>
#include <QWidget>

namespace vorn::core {
namespace {

// The index is the item of the window's list. Both functions below use 5 as the length, so the
// array and those bounds change together.
const int periods[] = {60, 45, 30, 14, 7};

// haslo is left out on purpose of this list: an update from the copies must not overwrite the
// password. The placeholders have to match those of bindRow, which also serves the insert.
const QString rowColumns = QStringLiteral(
    "czy_kolorowac_liste = :czy_kolorowac_liste, kolor_listy = :kolor_listy, Przypomnienia = :Przypomnienia, "
    "ile_dni = :ile_dni, Port_SMTP = :Port_SMTP, e_mail = :e_mail, User_Name = :User_Name, "
    "Password_SMTP = :Password_SMTP, Host = :Host, Laduj_slowniki = :Laduj_slowniki, "
    "sprawdzaj_aktualizacje = :sprawdzaj_aktualizacje, Wyswietlaj_reklamy = :Wyswietlaj_reklamy");

// The row's values, in table order, from the copies.
void bindRow(sql::Query& q, const Ustawienia& u)
{
    // An option that is off writes "0" for its colour or 0 for its days, whatever the copy still
    // holds.
    const bool colouring = u.Ust_czy_kolorowac_liste != 0;
    q.bind({{QStringLiteral(":czy_kolorowac_liste"), sql::yesNoValue(colouring)},
            {QStringLiteral(":kolor_listy"), colouring ? colorText(u.Ust_kolor_listy) : QStringLiteral("0")},
            {QStringLiteral(":Przypomnienia"), sql::yesNoValue(u.Ust_Przypomnienia != 0)},
            {QStringLiteral(":ile_dni"), u.Ust_Przypomnienia != 0 ? u.Ust_Ile_dni : 0},
            {QStringLiteral(":Port_SMTP"), u.Ust_Port_SMTP},
            {QStringLiteral(":e_mail"), u.Ust_e_mail},
            {QStringLiteral(":User_Name"), u.Ust_User_Name},
            {QStringLiteral(":Password_SMTP"), u.Ust_Password_SMTP},
            {QStringLiteral(":Host"), u.Ust_Host},
            {QStringLiteral(":Laduj_slowniki"), u.Ust_Laduj_slowniki},
            {QStringLiteral(":sprawdzaj_aktualizacje"), u.Ust_sprawdzaj_aktualizacje},
            {QStringLiteral(":Wyswietlaj_reklamy"), u.Ust_Wyswietlaj_reklamy}});
}

// The id is fixed at 1 because the reads and updates here ask for that row. bindRow fills every
// placeholder except :haslo, which is bound apart.
void insertRow(QSqlDatabase local, const Ustawienia& u, const QString& haslo)
{
    sql::Query q(local, QStringLiteral(
                            "INSERT INTO Ustawienia (id, czy_kolorowac_liste, kolor_listy, haslo, Przypomnienia, ile_dni, "
                            "Port_SMTP, e_mail, User_Name, Password_SMTP, Host, Laduj_slowniki, "
                            "sprawdzaj_aktualizacje, Wyswietlaj_reklamy) VALUES (1, :czy_kolorowac_liste, :kolor_listy, "
                            ":haslo, :Przypomnienia, :ile_dni, :Port_SMTP, :e_mail, :User_Name, :Password_SMTP, :Host, "
                            ":Laduj_slowniki, :sprawdzaj_aktualizacje, :Wyswietlaj_reklamy)"));
    bindRow(q, u);
    q.bind(QStringLiteral(":haslo"), haslo);
    q.exec();
}

void setCaption(QWidget* w, const QString& text)
{
    // The controls are looked up as plain widgets, so the kind is found here; one that is neither
    // a label nor a button keeps its text.
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
}

} // namespace

// An item outside the list, such as -1 for no selection, gives 0 days; item 2 gives 30.
int daysOfItem(int item) { return item >= 0 && item < 5 ? periods[item] : 0; }

int itemOfDays(int days)
{
    // The inverse of daysOfItem: 30 gives item 2, while the 0 stored with reminders off gives -1,
    // no item.
    for (int i = 0; i < 5; ++i)
        if (periods[i] == days)
            return i;
    return -1;
}

OdczytUstawien readSettings(QSqlDatabase local)
{
    OdczytUstawien out;
    sql::Query q(local, QStringLiteral("SELECT * FROM Ustawienia WHERE id = 1"));
    q.exec();
    // Without a row Ust_jest_wiersz also keeps its default, and the password stays empty.
    if (!q.next())
        return out;
    const QSqlRecord row = q.raw().record();
    // Columns are read by name, so their order in the file does not matter. A column the table
    // lacks gives an invalid value, which counts as null below.
    const auto value = [&](const char* column) { return row.value(QString::fromLatin1(column)); };
    const auto number = [&](const char* column, int whenNull) {
        const QVariant v = value(column);
        bool ok = false;
        const int n = v.toInt(&ok);
        // The null test is needed beside ok, as a null of a number type can convert to 0 without
        // failing. A null or "abc" port gives 587, but a stored 0 stays 0.
        return v.isNull() || !ok ? whenNull : n;
    };
    Ustawienia& u = out.ust;
    u.Ust_jest_wiersz = true;
    u.Ust_czy_kolorowac_liste = sql::yesNo(value("czy_kolorowac_liste")) ? 1 : 0;
    if (u.Ust_czy_kolorowac_liste) {
        const QColor c = colorFromText(value("kolor_listy").toString());
        // A colour text that cannot be read gives light grey; with colouring off the text is not
        // looked at and the copy is red.
        u.Ust_kolor_listy = c.isValid() ? c : QColor(240, 240, 240);
    } else {
        u.Ust_kolor_listy = QColor(Qt::red);
    }
    out.haslo = value("haslo").toString();
    u.Ust_Przypomnienia = sql::yesNo(value("Przypomnienia"));
    u.Ust_Ile_dni = number("ile_dni", 0);
    u.Ust_Port_SMTP = number("Port_SMTP", 587);
    u.Ust_e_mail = value("e_mail").toString();
    u.Ust_Password_SMTP = value("Password_SMTP").toString();
    u.Ust_User_Name = value("User_Name").toString();
    u.Ust_Host = value("Host").toString();
    u.Ust_Laduj_slowniki = number("Laduj_slowniki", 1);
    // A file from before the banner option: no update check, and the banner as its default.
    if (value("Wyswietlaj_reklamy").isNull()) {
        // Both values are set here, so a number stored for the update check is ignored when the
        // banner column is null.
        u.Ust_sprawdzaj_aktualizacje = 0;
        u.Ust_Wyswietlaj_reklamy = 1;
    } else {
        u.Ust_sprawdzaj_aktualizacje = number("sprawdzaj_aktualizacje", 0);
        u.Ust_Wyswietlaj_reklamy = number("Wyswietlaj_reklamy", 1);
    }
    return out;
}

void Odczyt_Ustawien(MainContext& context, QWidget* mainWindow)
{
    const OdczytUstawien read = readSettings(context.Polacz());
    // The context changes only after readSettings has returned, so an error thrown there leaves
    // the old password and copies in place.
    context.haslo = read.haslo;
    context.setUstawienia(read.ust);
    if (read.ust.Ust_Przypomnienia == 0)
        showRemindersOff(mainWindow, 19);
    else
        showRemindersOn(mainWindow);
}

void showRemindersOff(QWidget* mainWindow, int barHeight)
{
    if (!mainWindow)
        return;
    if (auto* header = mainWindow->findChild<QWidget*>(QStringLiteral("Panel_przyp_nag"))) {
        header->setStyleSheet(QStringLiteral("background-color: purple; color: white; font-weight: bold;"));
        setCaption(header, QStringLiteral("Brak ustawionych przypomnień!"));
    }
    // Only the maximum height is lowered to fold the panel; showRemindersOn lifts it again with
    // Qt's value for "no limit".
    if (auto* panel = mainWindow->findChild<QWidget*>(QStringLiteral("Panel_przypomnienia")))
        panel->setMaximumHeight(reminderBarHeight(mainWindow, barHeight));
    if (auto* button = mainWindow->findChild<QWidget*>(QStringLiteral("close_przypom"))) {
        setCaption(button, QStringLiteral("/\\"));
        button->setToolTip(QStringLiteral("Pokaż przypomnienia"));
    }
}

void showRemindersOn(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    if (auto* header = mainWindow->findChild<QWidget*>(QStringLiteral("Panel_przyp_nag")))
        header->setStyleSheet(QStringLiteral("background-color: gray; color: white; font-weight: bold;"));
    if (auto* panel = mainWindow->findChild<QWidget*>(QStringLiteral("Panel_przypomnienia")))
        panel->setMaximumHeight(QWIDGETSIZE_MAX);
}

bool readPort(const QString& text, int* port)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // The output is written only for a good port: " 587 " gives 587, while "0", "65536" and ""
    // return false and leave the caller's number as it was.
    if (!ok || n < 1 || n > 65535)
        return false;
    *port = n;
    return true;
}

SprawdzenieUstawien checkSettings(const UstawieniaForm& form)
{
    SprawdzenieUstawien out;
    int port = 0;
    // The port comes first and is checked even when no mail address is given; the number itself is
    // dropped here.
    if (!readPort(form.port, &port)) {
        out.wynik = SprawdzenieUstawien::Wynik::Port;
        return out;
    }
    // Without a sender address no mail goes out, so the rest of the mail settings may stay empty.
    if (form.mail.trimmed().isEmpty())
        return out;
    // Both characters are required, in any place: "biuro@firma" fails for want of a dot.
    if (!form.mail.contains(QLatin1Char('@')) || !form.mail.contains(QLatin1Char('.'))) {
        out.wynik = SprawdzenieUstawien::Wynik::Mail;
        return out;
    }
    // The names go back to the caller as objectNames, so they must match the window's controls.
    // The loop gathers each blank field instead of stopping at the first: a blank user name and
    // host give both names.
    const std::pair<const char*, const QString*> required[] = {
        {"user_name", &form.user_name}, {"Password", &form.Password}, {"host", &form.host}};
    for (const auto& [name, text] : required)
        if (text->trimmed().isEmpty())
            out.puste << QString::fromLatin1(name);
    if (!out.puste.isEmpty())
        out.wynik = SprawdzenieUstawien::Wynik::Puste;
    return out;
}

Ustawienia settingsFromForm(const UstawieniaForm& form, const QColor& windowColour)
{
    Ustawienia u;
    u.Ust_jest_wiersz = true;
    u.Ust_czy_kolorowac_liste = form.koloruj ? 1 : 0;
    u.Ust_kolor_listy = form.koloruj ? form.kolor : windowColour;
    // "On" is -1 here, so the copy is to be tested against 0, not compared with 1.
    u.Ust_Przypomnienia = form.przypomnienia ? -1 : 0;
    u.Ust_Ile_dni = form.przypomnienia ? daysOfItem(form.dniItem) : 0;
    // The result is ignored: with a bad port the copy keeps the default of Ustawienia.
    readPort(form.port, &u.Ust_Port_SMTP);
    u.Ust_e_mail = form.mail;
    u.Ust_User_Name = form.user_name;
    u.Ust_Host = form.host;
    u.Ust_Password_SMTP = form.Password;
    u.Ust_Laduj_slowniki = form.slowniki ? 1 : 0;
    u.Ust_sprawdzaj_aktualizacje = form.aktualizacje ? 1 : 0;
    // The box works in reverse: ticked, it switches the banner off.
    u.Ust_Wyswietlaj_reklamy = form.flash ? 0 : 1;
    return u;
}

void writeSettingsRow(QSqlDatabase local, const Ustawienia& settings)
{
    sql::Transaction tx(local);
    sql::Query update(local, QStringLiteral("UPDATE Ustawienia SET ") + rowColumns + QStringLiteral(" WHERE id = 1"));
    bindRow(update, settings);
    // SQLite counts the rows matched, even when no value changes, so 0 means that row 1 is missing
    // and not that the settings are the same.
    if (update.exec().numRowsAffected() == 0)
        insertRow(local, settings, QString());
    tx.commit();
}

QString writeProgramPassword(MainContext& context, const QString& password)
{
    // Hashed once, so that both databases and the context get the same text.
    const QString hash = auth::hashPassword(password);
    // A blank HEAD_ID means no registered account; then only the local row is written.
    if (!context.HEAD_ID.trimmed().isEmpty())
        sql::execute(context.Polacz_mysql(), QStringLiteral("UPDATE Jednostki_Head SET Haslo = :haslo WHERE id = :id"),
                     {{QStringLiteral(":haslo"), hash}, {QStringLiteral(":id"), context.HEAD_ID.trimmed().toInt()}});

    QSqlDatabase local = context.Polacz();
    bool inserted = false;
    {
        // The transaction covers the local file only; the shared database has been written by now.
        sql::Transaction tx(local);
        if (sql::execute(local, QStringLiteral("UPDATE Ustawienia SET haslo = :haslo WHERE id = 1"),
                         {{QStringLiteral(":haslo"), hash}}) == 0) {
            insertRow(local, context.ust(), hash);
            inserted = true;
        }
        tx.commit();
    }
    // Set after the commit, so the context does not hold a hash the local file failed to take.
    context.haslo = hash;
    if (inserted) {
        // The insert has made the row, so the copies must now say that it exists.
        Ustawienia u = context.ust();
        u.Ust_jest_wiersz = true;
        context.setUstawienia(u);
    }
    return hash;
}

} // namespace vorn::core
