/*
 * Builds two HTML printouts for a member, a data sheet and a referral to the periodic medical
 * examination, and hands each over under its own file name. Both commands copy the card's controls
 * into a MemberSheet first, so a printout shows what stands on the card at that moment, saved or
 * not; only the sheet's four sub-lists come from the database. The page builders work on that
 * plain data alone and touch neither the card nor the database. They also do the escaping: a value
 * is escaped once, where it enters markup, and the table helpers print what they get unchanged.
 */
#include "main/records/czlonek_druk.h"

#include "main/core/context.h"
#include "main/core/odmiana.h"
#include "main/core/terminy.h"
#include "main/records/Frm_Nowy_czlonek.h"
#include "platform/text/dates.h"
#include "platform/text/html.h"
#include "platform/ui/waitcursor.h"

namespace vorn::records {
namespace {

// Text of the card, the unit or the database passes through here, or through notesHtml, before it
// joins a page; otherwise a "<" in a name would be read as a tag. Apply it once per value, since a
// second pass would print the entities themselves, such as "&amp;".
QString esc(const QString& s)
{
    return text::htmlEscape(s);
}

// Notes keep their line breaks on the page.
QString notesHtml(const QString& stored)
{
    // Escaping has to come first: the <br> tags put in afterwards must stay markup, and in the
    // other order they would be escaped too and print as text.
    QString s = esc(stored);
    // Only the pair CR LF becomes a break; a lone LF passes unchanged, and HTML shows it as a
    // blank.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    return s;
}

// The title goes in unescaped, so it has to be a fixed text or markup already, as the literals of
// the callers are.
QString blockHeading(const QString& title)
{
    return QStringLiteral("<font size=2 color=gray><b><i>") + title + QStringLiteral("</i></b></font><br>");
}

// One data block of the sheet: a label of 30% indented by `indent` blanks, the value in bold. Values
// arrive as markup (escaped already).
void addBlock(core::Printout& page, const QString& title, int indent, const QList<QPair<QString, QString>>& rows)
{
    page.add(blockHeading(title));
    page.add(QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0>"));
    // HTML collapses ordinary leading blanks, so the indent is made of non-breaking ones: an
    // indent of 2 puts "&nbsp;&nbsp;" before each label of the block.
    const QString pad = QStringLiteral("&nbsp;").repeated(indent);
    for (const auto& [label, value] : rows)
        page.add(QStringLiteral("<tr><td width=30%><font size=3>") + pad + label +
                 QStringLiteral("</font></td><td width=70%><b>") + value + QStringLiteral("</b></td></tr>"));
    page.add(QStringLiteral("</table><br>\r\n"));
}

// The layout of one column, shared by its heading and its cells. The caption is decoded as UTF-8
// because it holds Polish letters; the width is plain HTML such as "30%". The first entry of a
// column list is the running number, for which the rows bring no value.
struct SheetColumn
{
    const char* caption;
    const char* width;
    bool centred;
};

// One sub-list of the sheet, printed only when it has rows.
void addSubList(core::Printout& page, const QString& title, const QList<SheetColumn>& columns,
                const QList<QStringList>& rows, const QString& summary)
{
    if (rows.isEmpty())
        return;
    const auto cell = [](bool centred) {
        return centred ? QStringLiteral("<td class=b1 align=center>") : QStringLiteral("<td class=b1>");
    };
    page.add(blockHeading(title));
    page.add(QStringLiteral("<table width=100% border=1 cellspacing=0 cellpadding=2 class=b1>"));
    QString head = QStringLiteral("<tr bgcolor=\"#CECECE\">");
    for (const SheetColumn& c : columns)
        head += QStringLiteral("<td width=") + QLatin1String(c.width) +
                (c.centred ? QStringLiteral(" class=b1 align=center>") : QStringLiteral(" class=b1>")) +
                QStringLiteral("<font size=2><b>") + QString::fromUtf8(c.caption) + QStringLiteral("</b></font></td>");
    page.add(head + QStringLiteral("</tr>"));
    // Column 0 is the running number made here, starting at 1, so a row brings one text fewer than
    // there are columns and column c takes the row's entry c - 1. In the equipment list "Uwagi" is
    // column 4 and comes from entry 3. value() gives an empty cell when a row is too short, where
    // an index would be out of range.
    for (int r = 0; r < rows.size(); ++r) {
        QString line = QStringLiteral("<tr>") + cell(true) + QStringLiteral("<font size=2>") +
                       QString::number(r + 1) + QStringLiteral("</font></td>");
        for (int c = 1; c < columns.size(); ++c)
            line += cell(columns[c].centred) + QStringLiteral("<font size=2>") + rows[r].value(c - 1) +
                    QStringLiteral("</font></td>");
        page.add(line + QStringLiteral("</tr>"));
    }
    page.add(QStringLiteral("</table>\r\n"));
    // The summary is printed as markup, which lets the dues put "&nbsp;" between their count and
    // their sum. Data text in it would have to be escaped by the caller.
    page.add(QStringLiteral("<font size=1><b><i>") + summary + QStringLiteral("</i></b></font><br>"));
}

// Judged by the position in the group list, not by the group's text, so a reordered list needs a
// change here as well as in the icons of groupIcon. With -1, no group chosen, the answer is false
// and the men's forms are used.
bool womanForms(const MemberSheet& m)
{
    return m.grupaIndex == 1 || m.grupaIndex == 3;
}

} // namespace

// The Sheet order sorts all four lists by date and then by id. It matters for the trainings, which
// the Tab order sorts by id alone, so the printed sheet can show them in another order than the
// card's tab.
MemberSubLists readSheetSubLists(QSqlDatabase db, const QString& nip, int memberId)
{
    MemberSubLists l;
    l.wyposazenie = readSubList(db, nip, memberId, SubList::Wyposazenie, SubListOrder::Sheet);
    l.szkolenia = readSubList(db, nip, memberId, SubList::Szkolenia, SubListOrder::Sheet);
    l.odznaczenia = readSubList(db, nip, memberId, SubList::Odznaczenia, SubListOrder::Sheet);
    l.skladki = readSubList(db, nip, memberId, SubList::Skladki, SubListOrder::Sheet);
    return l;
}

core::Printout memberSheetPage(const QString& logoData, const MemberSheet& m, const MemberSubLists& lists)
{
    core::Printout page(logoData);
    page.add(QStringLiteral("<div align=left><b><i><h3><u>Dane osobowe członka OSP</u></h3></i></b></div><br>\r\n"));
    addBlock(page, QStringLiteral("Dane osobowe..."), 2,
             {{QStringLiteral("Nazwisko:"), esc(m.nazwisko)},
              {QStringLiteral("Imię:"), esc(m.Imie)},
              {QStringLiteral("Drugie imię:"), esc(m.Imie2)},
              {QStringLiteral("Imię ojca:"), esc(m.imie_ojca)},
              {QStringLiteral("Rodzaj:"), esc(m.rodzaj)},
              {QStringLiteral("Grupa:"), esc(m.grupa)},
              {QStringLiteral("Urodzony dnia:"), esc(m.Data_urodzenia) + QStringLiteral("&nbsp;&nbsp;-&nbsp<i><font size=2>") +
                                                     esc(m.et_wiek) + QStringLiteral("</font></i>")},
              {QStringLiteral("Miejsce urodzenia:"), esc(m.miejsce_urodzenia)},
              {QStringLiteral("PESEL:"), esc(m.PESEL)},
              {QStringLiteral("NIP:"), esc(m.NIP)},
              {QStringLiteral("Nr. Seria Dowodu osobistego:"), esc(m.seria_dowod)}});
    addBlock(page, QStringLiteral("Dane kontaktowe..."), 6,
             {{QStringLiteral("Adres:"), esc(m.adres)},
              {QStringLiteral("Miejscowość:"), esc(m.kod) + QStringLiteral("&nbsp;") + esc(m.miasto)},
              {QStringLiteral("Telefon kom.:"), esc(m.tel_kom)},
              {QStringLiteral("Telefon stac.:"), esc(m.tel_stac)},
              {QStringLiteral("e-mail:"), esc(m.e_mail)}});
    // Puts the label that stands beside a date on the card behind that date in italics. An empty
    // date leaves its row on the sheet, with only the label's text in it, if there is one.
    const auto dated = [](const QString& date, const QString& label) {
        return esc(date) + QStringLiteral("&nbsp;&nbsp;<i>") + esc(label) + QStringLiteral("</i>");
    };
    // The service rows are collected in a list before printing because some of them depend on the
    // card's state. The order of the appends below is the order on paper.
    QList<QPair<QString, QString>> service{
        {QStringLiteral("Rozpoczęcie służby:"), esc(m.Data_slozby) + QStringLiteral("&nbsp;&nbsp;-&nbsp;<i><font size=2>") +
                                                    esc(m.et_staz) + QStringLiteral("</font></i>")},
        {QStringLiteral("Funkcja w OSP:"), esc(m.funkcja)},
        {QStringLiteral("Badania lekarskie:"), dated(m.Data_bad_lekarskie, m.et_lekarskie)}};
    // While the psychological reminder is off, the row is left out altogether, even if the picker
    // holds a date.
    if (m.psychologShown)
        service.append({QStringLiteral("Badania psychologiczne:"), dated(m.Data_bad_psycholog, m.et_psycholog)});
    service.append({QStringLiteral("Kategorie Prawa jazdy:"), esc(m.prawo_jazdy)});
    // The ticked box alone decides on both rows. A member with the box ticked but no date of his
    // own still gets the first row, with an empty date, and the certificate number after it.
    if (m.uprawnienia) {
        service.append({QStringLiteral("Uprawnienia do pojazdów uprzywilejowanych:"),
                        dated(m.D_uprawnienia, m.et_uprawnienia_za)});
        service.append({QStringLiteral("Nr zaświadczenia:"), esc(m.nr_zaswiadczenia)});
    }
    addBlock(page, QStringLiteral("Dane służbowe..."), 6, service);
    page.add(QStringLiteral("<br><hr>"));

    // One buffer serves the four sub-lists in turn, so it has to be cleared before each is filled;
    // without that the trainings table would repeat the equipment rows and its count would include
    // them. The order of the texts in a row must follow the columns given to addSubList after
    // "LP". Names and dates are escaped here, notes also get their line breaks, and formatted
    // numbers go in as they are.
    QList<QStringList> rows;
    for (const SubRecord& r : lists.wyposazenie)
        rows.append({esc(r.nazwa), QString::number(r.ilosc), esc(r.data), notesHtml(r.uwagi)});
    addSubList(page, QStringLiteral("Wyposażenie osobiste..."),
               {{"LP", "5%", true}, {"Nazwa", "30%", false}, {"Ilość", "5%", true}, {"Data", "10%", true},
                {"Uwagi", "50%", false}},
               rows, QStringLiteral("W sumie: ") + QString::number(rows.size()));
    rows.clear();
    for (const SubRecord& r : lists.szkolenia)
        rows.append({esc(r.nazwa), esc(r.data), notesHtml(r.uwagi)});
    addSubList(page, QStringLiteral("Szkolenia..."),
               {{"LP", "5%", true}, {"Typ szkolenia", "35%", false}, {"Data", "10%", true}, {"Uwagi", "50%", false}},
               rows, QStringLiteral("W sumie szkoleń: ") + QString::number(rows.size()));
    rows.clear();
    for (const SubRecord& r : lists.odznaczenia)
        rows.append({esc(r.nazwa), esc(r.data), notesHtml(r.uwagi)});
    addSubList(page, QStringLiteral("Odznaczenia i nagrody..."),
               {{"LP", "5%", true}, {"Odznaczenie - nagroda", "35%", false}, {"Data", "10%", true},
                {"Uwagi", "50%", false}},
               rows, QStringLiteral("W sumie odznaczeń, nagród: ") + QString::number(rows.size()));
    rows.clear();
    for (const SubRecord& r : lists.skladki)
        rows.append({esc(r.nazwa), amountText(r.kwota), esc(r.data), notesHtml(r.uwagi)});
    // The total is added up from the stored grosze and not from the printed amounts: dues of 1050
    // and 2000 grosze give 3050, and only then does sumText format it. The columns of this table
    // differ in width from the others to make room for the amount.
    addSubList(page, QStringLiteral("Składki..."),
               {{"LP", "5%", true}, {"Typ - Nazwa składki", "30%", false}, {"Kwota", "10%", true},
                {"Data", "10%", true}, {"Uwagi", "45%", false}},
               rows,
               QStringLiteral("W sumie składek: ") + QString::number(rows.size()) +
                   QStringLiteral("&nbsp;&nbsp;&nbsp;Kwota: ") + sumText(sumOfDues(lists.skladki)));
    page.end();
    return page;
}

core::Printout referralPage(const QString& logoData, const MemberSheet& m, const ReferralSender& unit)
{
    core::Printout page(logoData);
    // Without loaded unit data the top of the page stays empty above a dotted line, which leaves
    // room for the sender's stamp. With them, the three values are escaped in the loop, so the
    // array holds plain text.
    if (unit.loaded) {
        page.add(QStringLiteral("<table width=70% border=0>"));
        const QPair<QString, QString> rows[] = {{QStringLiteral("Jednostka:"), unit.nazwa},
                                                {QStringLiteral("Adres:"), unit.adres},
                                                {QStringLiteral("Miejscowość:"), unit.miasto}};
        for (const auto& [label, value] : rows)
            page.add(QStringLiteral("<tr><td width=20%><font size=1><b><i>") + label +
                     QStringLiteral("</i></b></font></td><td width=80%><font size=1><b>") + esc(value) +
                     QStringLiteral("</b></font></td></tr>"));
        page.add(QStringLiteral("</table><br>"));
    } else {
        for (int i = 0; i < 4; ++i)
            page.add(QStringLiteral("<br>"));
        page.add(QStringLiteral("<font size=1>............................................................</font><br>"));
        page.add(QStringLiteral("<font size=1>(pieczęć nagłówkowa podmiotu kierującego na badanie)</font><br>"));
    }
    page.add(QStringLiteral("<div align=center><b><font size=4>Skierowanie na okresowe badania lekarskie członka "
                            "Ochotniczej Straży Pożarnej<br>"));
    page.add(QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych</font></b></div><br><br><br><br>"));
    page.add(QStringLiteral("<font size=3>&nbsp;&nbsp;&nbsp;&nbsp;Na podstawie § 4 Rozporządzenia Ministra Zdrowia z "
                            "dnia 30 listopada 2009 roku w sprawie<br>"));
    page.add(QStringLiteral("przeprowadzania okresowych bezpłatnych badań lekarskich członka ochotniczej straży "
                            "pożarnej<br>"));
    page.add(QStringLiteral("biorącego bezpośredni udział w działaniach ratowniczych (Dz. U. 2009 Nr 210 poz. 1627), "
                            "kieruję</font><br>"));

    // This one flag picks the labels of the person's table and the "Pani"/"Pan" further down, so
    // they agree with each other. Group entry 1 gives "Panią:", "Urodzoną dnia:" and "Córka:";
    // entry 0 gives "Pana:", "Urodzonego dnia:" and "Syn:".
    const bool woman = womanForms(m);
    // Finished markup, used in the table and again in the membership sentence. Escaping it once
    // more would print "&nbsp;" as text.
    const QString name = esc(m.nazwisko) + QStringLiteral("&nbsp;") + esc(m.Imie);
    page.add(QStringLiteral("<div align=center><table width=90% border=0>"));
    // Unlike the sender's rows above, these values are escaped already, because the address line
    // mixes data with "&nbsp;"; the loop below must not escape them again. The father's name goes
    // through core::dopelniacz before the escaping, so that function works on the plain name and
    // not on entities.
    const QPair<QString, QString> person[] = {
        {woman ? QStringLiteral("Panią:") : QStringLiteral("Pana:"), name},
        {woman ? QStringLiteral("Urodzoną dnia: ") : QStringLiteral("Urodzonego dnia: "), esc(m.Data_urodzenia)},
        {woman ? QStringLiteral("Córka: ") : QStringLiteral("Syn: "), esc(core::dopelniacz(m.imie_ojca))},
        {woman ? QStringLiteral("Zamieszkała w: ") : QStringLiteral("Zamieszkały w: "),
         esc(m.adres) + QStringLiteral(", ") + esc(m.kod) + QStringLiteral("&nbsp;") + esc(m.miasto)},
        {woman ? QStringLiteral("Posiadająca numer PESEL: ") : QStringLiteral("Posiadający numer PESEL: "), esc(m.PESEL)}};
    for (const auto& [label, value] : person)
        page.add(QStringLiteral("<tr><td width=40%><font size=3>") + label +
                 QStringLiteral("</font></td><td width=60%><font size=3><b>") + value +
                 QStringLiteral("</b></font></td></tr>"));
    page.add(QStringLiteral("</div></table><br>"));

    page.add(QStringLiteral("<font size=3>na okresowe badania lekarskie, których celem jest stwierdzenie zdolności "
                            "osoby do bezpośredniego udziału w działaniach ratowniczych polegających na walce z "
                            "pożarami,<br>"));
    page.add(QStringLiteral("klęskami żywiołowymi oraz innymi miejscowymi zagrożeniami przy pomocy specjalistycznego "
                            "sprzętu, w tym również sprzętu ochrony dróg oddechowych.<br>"));
    page.add(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;Dodatkowo celem okresowych badań lekarskich jest stwierdzenie "
                            "zdolności osoby do udziału w szkoleniach ratowniczych, zawodach sportowych, zawodach ") +
             QStringLiteral("sportowo-pożarniczych oraz ćwiczeniach ratowniczych.<br></font>"));

    page.add(QStringLiteral("<br><font size=3>") + (woman ? QStringLiteral("Pani: ") : QStringLiteral("Pan: ")) +
             QStringLiteral("<b>") + name + QStringLiteral("</b> jest członkiem <b>") + esc(unit.nazwa) +
             QStringLiteral("</b>"));
    page.add(QStringLiteral("w której pełni funkcję: <b>") + esc(m.funkcja) +
             QStringLiteral("</b> i z powodu udziału w działaniach ratowniczych"));
    page.add(QStringLiteral("polegających na walce z pożarami, klęskami żywiołowymi oraz innymi miejscowymi "
                            "zagrożeniami narażony jest na czynniki szkodliwe i niebezpieczne dla zdrowia wynikające "
                            "ze specyfiki tych działań.</font>"));
    // A fixed number of empty lines keeps space above the signature lines. It does not adapt to
    // the text, so a long unit name or function that wraps to another line moves the signatures
    // down.
    for (int i = 0; i < 11; ++i)
        page.add(QStringLiteral("<br>"));
    const QString dots = QStringLiteral("<font size=1>..............................................</font>");
    page.add(QStringLiteral("<div align=center><table width=100% border=0>"));
    page.add(QStringLiteral("<tr><td width=50% align=center>") + dots + QStringLiteral("</td><td width=50% align=center>") +
             dots + QStringLiteral("</td></tr>"));
    page.add(QStringLiteral("<tr><td width=50% align=center><font size=1>(miejscowość i data)</font></td>"
                            "<td width=50% align=center><font size=1>(podpis i pieczęć)</font></td></tr>"));
    page.add(QStringLiteral("</table></div>"));
    return page;
}

// Only reads the card and changes nothing on it. Both printouts start from this copy, so a field
// added to MemberSheet has to be filled here or it prints empty.
MemberSheet sheetOfCard(const TF_Nowy_czlonek& c)
{
    // The pickers' dates take the same text form, that of text::dateText, in which the sub-list
    // writes store theirs, so the dates of the whole sheet look alike.
    const auto date = [](const QDateEdit* picker) { return text::dateText(core::pickerDate(picker)); };
    MemberSheet m;
    m.nazwisko = c.nazwisko->text();
    m.Imie = c.Imie->text();
    m.Imie2 = c.Imie2->text();
    m.imie_ojca = c.imie_ojca->text();
    m.rodzaj = c.cmb_rodzaj->currentText();
    m.grupa = c.cmb_grupa->currentText();
    // The index is kept beside the text because they serve different ends: the text is printed,
    // the index chooses the grammatical forms of the referral. An empty choice gives -1.
    m.grupaIndex = c.cmb_grupa->currentIndex();
    m.Data_urodzenia = date(c.Data_urodzenia);
    m.et_wiek = c.et_wiek->text();
    m.miejsce_urodzenia = c.miejsce_urodzenia->text();
    // PESEL, NIP and the postal code are masked fields and are read through the card's maskText,
    // not through text() like the plain fields.
    m.PESEL = TF_Nowy_czlonek::maskText(c.PESEL);
    m.NIP = TF_Nowy_czlonek::maskText(c.NIP);
    m.seria_dowod = c.seria_dowod->text();
    m.adres = c.adres->text();
    m.kod = TF_Nowy_czlonek::maskText(c.kod);
    m.miasto = c.miasto->text();
    m.tel_kom = c.tel_kom->text();
    m.tel_stac = c.tel_stac->text();
    m.e_mail = c.e_mail->text();
    m.Data_slozby = date(c.Data_slozby);
    m.et_staz = c.et_staz->text();
    m.funkcja = c.funkcja->text();
    m.Data_bad_lekarskie = date(c.Data_bad_lekarskie);
    m.et_lekarskie = c.et_lekarskie->text();
    // Only the answer Tak shows the psychological examination on the sheet; any other state of the
    // panel hides it.
    m.psychologShown = c.reminderShown(c.Panel_bad_psycholog) == core::Reminder::Tak;
    m.Data_bad_psycholog = date(c.Data_bad_psycholog);
    m.et_psycholog = c.et_psycholog->text();
    m.prawo_jazdy = c.prawo_jazdy->text();
    m.uprawnienia = c.ch_prawo_jazdy->isChecked();
    // A day only offered is no date of the member's: the sheet prints the row as for none.
    if (!c.entitlementOffered()) {
        m.D_uprawnienia = date(c.D_uprawnienia);
        m.et_uprawnienia_za = c.et_uprawnienia_za->text();
    }
    m.nr_zaswiadczenia = c.nr_zaswiadczenia->text();
    return m;
}

void Generuj_Raport(TF_Nowy_czlonek& card)
{
    // The local object lives until the function returns or an exception leaves it, so it spans
    // both the database reads and the showing.
    ui::WaitCursor wait;
    core::MainContext& ctx = card.context();
    // The lists are read before the page is built, so a read that throws leaves no half-made sheet
    // behind. The card keeps its id as text: toInt() gives 0 for text that is no number, and the
    // reads then look for the rows of member 0.
    const MemberSubLists lists = readSheetSubLists(ctx.Polacz_mysql(), ctx.NIP_ID(), card.id.toInt());
    core::showPrintout(QStringLiteral("czlonek_rep.htm"), memberSheetPage(ctx.Logo_data, sheetOfCard(card), lists));
}

void drukuj_skierowanie(TF_Nowy_czlonek& card)
{
    ui::WaitCursor wait;
    const core::MainContext& ctx = card.context();
    // The values fill ReferralSender by position: loaded, name, address, town. Three of them are
    // texts, so swapping two would still compile and print them in the wrong rows. The database is
    // not read for the referral; the unit's data come from the context as loaded.
    const ReferralSender unit{ctx.czy_dane_jednostki, ctx.unit().nazwa, ctx.unit().adres, ctx.unit().miasto};
    core::showPrintout(QStringLiteral("bad_lekarskie.htm"), referralPage(ctx.Logo_data, sheetOfCard(card), unit));
}

} // namespace vorn::records
