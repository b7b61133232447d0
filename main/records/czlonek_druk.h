#pragma once
#include "main/core/printout.h"
#include "main/records/czlonek_inne.h"

#include <QList>
#include <QString>

namespace vorn::records {

class TF_Nowy_czlonek;

// What the card shows, as both printouts print it: texts of the controls, the mask texts of the
// identity numbers and the postal code, the pickers' date texts and the labels beside them.
struct MemberSheet
{
    QString nazwisko, Imie, Imie2, imie_ojca, rodzaj, grupa;
    int grupaIndex = -1; // entry of the group list; 1 and 3 are the women's forms
    QString Data_urodzenia, et_wiek, miejsce_urodzenia, PESEL, NIP, seria_dowod;
    QString adres, kod, miasto, tel_kom, tel_stac, e_mail;
    QString Data_slozby, et_staz, funkcja;
    QString Data_bad_lekarskie, et_lekarskie;
    bool psychologShown = false; // the psychological examination's reminder reads "TAK"
    QString Data_bad_psycholog, et_psycholog;
    QString prawo_jazdy;
    bool uprawnienia = false; // the entitlement box ticked
    QString D_uprawnienia, et_uprawnienia_za, nr_zaswiadczenia;
};

// The four sub-lists as the sheet prints them.
struct MemberSubLists
{
    QList<SubRecord> wyposazenie, szkolenia, odznaczenia, skladki;
};
MemberSubLists readSheetSubLists(QSqlDatabase db, const QString& nip, int memberId);

// The member sheet "czlonek_rep.htm".
core::Printout memberSheetPage(const QString& logoData, const MemberSheet& member, const MemberSubLists& lists);

// The referral to the periodic medical examination "bad_lekarskie.htm". The sender's table is printed
// only while the unit's data are loaded; the unit's name stands in the membership line in any case.
struct ReferralSender
{
    bool loaded = false; // czy_dane_jednostki
    QString nazwa, adres, miasto;
};
core::Printout referralPage(const QString& logoData, const MemberSheet& member, const ReferralSender& unit);

// The card's controls as the printouts read them.
MemberSheet sheetOfCard(const TF_Nowy_czlonek& card);

// The card's two print commands: the sheet and the referral written and handed over.
void Generuj_Raport(TF_Nowy_czlonek& card);
void drukuj_skierowanie(TF_Nowy_czlonek& card);

} // namespace vorn::records
