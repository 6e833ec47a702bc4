#ifndef SHOTENGINE_TEXTRULES_H
#define SHOTENGINE_TEXTRULES_H

#include <QString>
#include <QVector>

// What a capture should not show: the rules that find personal data and secrets in one line of
// recognised text. Each rule gives the spans of the line to hide, never more than the item itself
// (the value of "password=...", not its name).
namespace shotengine::redact {

enum class Kind { Email, Phone, IdNumber, Passport, BankCard, IpAddress, UrlSecret, Secret };
inline constexpr Kind kKinds[] = {Kind::Email,    Kind::Phone,     Kind::IdNumber,  Kind::Passport,
                                  Kind::BankCard, Kind::IpAddress, Kind::UrlSecret, Kind::Secret};

// The kind's name in a reply: "email", "phone", "id", "passport", "card", "ip", "url", "secret".
QString kindName(Kind kind);

// Characters [start, start + length) of a line hold an item of this kind.
struct Span {
  Kind kind;
  int start = 0;
  int length = 0;

  int end() const { return start + length; }
  bool operator==(const Span& other) const {
    return kind == other.kind && start == other.start && length == other.length;
  }
};

// The checks that confirm a number. Both take the number's characters without separators.
// Luhn's check of bank cards; 13 to 19 digits.
bool passesLuhn(const QString& digits);
// The check character of a mainland China resident ID (ISO 7064 MOD 11-2 over its first 17
// digits): '0' to '9' or 'X'; a null character when the 17 are not all digits.
QChar idCheckCharacter(const QString& first17);
// The characters as digits, reading the recogniser's usual confusions as the digit they stand
// for (O and o as 0, l and I as 1, S as 5, B as 8); separators (space, dash) dropped. Only a
// checksum may confirm such a reading.
QString asDigits(const QString& text);

// One rule each.
QVector<Span> findEmails(const QString& line);
// International (+ and a country code), mainland China mobile (1[3-9] and 9 digits) and landline
// (area code 0xx or 0xxx) numbers, and 3-3-4 groups; digits in groups split by spaces or dashes.
QVector<Span> findPhones(const QString& line);
// 18 characters, the last the check character; in groups 6-8-4 or unbroken.
QVector<Span> findIdNumbers(const QString& line);
// One letter and 8 digits or two letters and 7, as passports are numbered.
QVector<Span> findPassports(const QString& line);
// 13 to 19 digits passing Luhn's check, unbroken or in groups of 3 to 6.
QVector<Span> findBankCards(const QString& line);
// IPv4 (each part up to 255, an optional port) and IPv6 (eight groups, or fewer around "::").
QVector<Span> findIpAddresses(const QString& line);
// The user:password of a URL and the values of its token-like query parameters.
QVector<Span> findUrlSecrets(const QString& line);
// Keys and tokens by their well-known prefixes, JWTs, the values of password=/token:-style
// pairs, and long strings of random-looking character mix.
QVector<Span> findSecrets(const QString& line);

// Every rule over the line; where spans overlap, a URL's secret is kept, else the longer span
// (the earlier kind of kKinds when they are as long), so one item is one span.
QVector<Span> findAll(const QString& line);

}  // namespace shotengine::redact

#endif  // SHOTENGINE_TEXTRULES_H
