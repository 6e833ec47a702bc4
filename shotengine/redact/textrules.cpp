/*
 * Finds the items to hide in one line of text by regular expressions, backed by checks where the
 * shape alone says too little. Each rule runs its patterns through matches(), which turns a match,
 * or one capture group of it, into a span once the rule's accept function agrees. The rules work
 * independently and may report the same characters several times; findAll() runs them all and
 * settles the overlaps. Number rules that tolerate misread digits let look-alike letters through
 * the pattern and convert them with asDigits() before the checksum. Each pattern is a
 * function-local static, built on first use and kept.
 */
#include "redact/textrules.h"

#include <QRegularExpression>

#include <algorithm>

namespace shotengine::redact {

namespace {

// A character the recogniser may have given for a digit.
#define DIGITISH "[0-9OolISB]"
// Nothing of a word or a number right before or after an item.
#define NOT_AFTER_WORD "(?<![0-9A-Za-z])"
#define NOT_BEFORE_WORD "(?![0-9A-Za-z])"
// No further group of digits after a number.
#define NO_MORE_DIGITS "(?![ -]?[0-9])"

// The text is read as Latin-1, so characters beyond it must be written as \x{...} escapes in the
// pattern.
QRegularExpression pattern(const char* text, QRegularExpression::PatternOptions options = {}) {
  QRegularExpression expression(QString::fromLatin1(text), options);
  expression.optimize();
  return expression;
}

// Each match of expression in line as a span of kind (of capture group `group`) that accept
// takes.
template <typename Accept>
QVector<Span> matches(const QRegularExpression& expression,
                      const QString& line,
                      Kind kind,
                      Accept accept,
                      int group = 0) {
  QVector<Span> spans;
  QRegularExpressionMatchIterator each = expression.globalMatch(line);
  while (each.hasNext()) {
    const QRegularExpressionMatch match = each.next();
    // The accept function and the span both see the group, not the whole match, so a name or
    // scheme around the value stays visible. An empty group gives no span.
    if (match.capturedLength(group) > 0 && accept(match.captured(group))) {
      spans.append({kind, match.capturedStart(group), match.capturedLength(group)});
    }
  }
  return spans;
}

QVector<Span> matches(const QRegularExpression& expression,
                      const QString& line,
                      Kind kind,
                      int group = 0) {
  return matches(
      expression, line, kind, [](const QString&) { return true; }, group);
}

int countDigits(const QString& text) {
  return int(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }));
}

// Most characters of a number that passed its check through asDigits() must be digits already:
// a word such as "BOSS" is not read as a number.
bool mostlyDigits(const QString& text) {
  // At least four fifths, written without a division: of 16 characters 13 must be digits (65 >=
  // 64), as 12 give only 60. Separators do not count on either side.
  return countDigits(text) * 5 >= asDigits(text).size() * 4;
}

bool isIpv4(const QString& text) {
  // The section before the first colon drops a port. The pattern has already ensured parts of one
  // to three digits, so toInt() cannot fail; "256" and "01" are refused here, while a lone "0"
  // passes.
  const QStringList parts = text.section(QLatin1Char(':'), 0, 0).split(QLatin1Char('.'));
  return std::all_of(parts.begin(), parts.end(), [](const QString& part) {
    return part.toInt() <= 255 && (part.size() == 1 || !part.startsWith(QLatin1Char('0')));
  });
}

bool isIpv6(const QString& text) {
  const QStringList halves = text.split(QStringLiteral("::"));
  // At most one "::" may stand in an address, as two would leave open how many zero groups each
  // replaces.
  if (halves.size() > 2) {
    return false;
  }
  int groups = 0;
  for (const QString& half : halves) {
    if (half.isEmpty()) {
      // A half is empty when the "::" stands at an end: "::1" splits into "" and "1" and counts
      // one group, which is enough. A bare "::" counts none and is refused.
      continue;
    }
    for (const QString& group : half.split(QLatin1Char(':'))) {
      if (group.isEmpty() || group.size() > 4) {
        return false;
      }
      ++groups;
    }
  }
  // A time of day ("12:30:45") has neither eight groups nor a "::".
  return halves.size() == 2 ? groups >= 1 && groups <= 7 : groups == 8;
}

// Random-looking: upper and lower case letters and digits, at least two of each, and the kind
// of character changing often from one letter or digit to the next (a name such as
// "report_2024_Final" changes kind a few times; a random string about every other character).
bool looksRandom(const QString& text) {
  int upper = 0;
  int lower = 0;
  int digits = 0;
  int changes = 0;
  int previous = -1;
  for (const QChar c : text) {
    // Any other character, such as "_" or "-", gives -1. As previous takes that value too, neither
    // the step into a separator nor the one out of it counts as a change.
    const int kind = c.isUpper() ? 0 : c.isLower() ? 1 : c.isDigit() ? 2 : -1;
    upper += kind == 0;
    lower += kind == 1;
    digits += kind == 2;
    changes += previous >= 0 && kind >= 0 && kind != previous;
    previous = kind;
  }
  // The length includes separators. A text of 20 characters needs at least 6 changes (60 >= 60).
  return upper >= 2 && lower >= 2 && digits >= 2 && changes * 10 >= text.size() * 3;
}

}  // namespace

QString kindName(Kind kind) {
  switch (kind) {
    case Kind::Email:
      return QStringLiteral("email");
    case Kind::Phone:
      return QStringLiteral("phone");
    case Kind::IdNumber:
      return QStringLiteral("id");
    case Kind::Passport:
      return QStringLiteral("passport");
    case Kind::BankCard:
      return QStringLiteral("card");
    case Kind::IpAddress:
      return QStringLiteral("ip");
    case Kind::UrlSecret:
      return QStringLiteral("url");
    case Kind::Secret:
      return QStringLiteral("secret");
  }
  return QString();
}

// Characters that are neither separators nor known confusions pass unchanged, so the result may
// still hold letters. The checksum functions refuse those themselves.
QString asDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case ' ':
      case '-':
        break;
      case 'O':
      case 'o':
        digits += QLatin1Char('0');
        break;
      case 'l':
      case 'I':
        digits += QLatin1Char('1');
        break;
      case 'S':
        digits += QLatin1Char('5');
        break;
      case 'B':
        digits += QLatin1Char('8');
        break;
      default:
        digits += c;
    }
  }
  return digits;
}

bool passesLuhn(const QString& digits) {
  if (digits.size() < 13 || digits.size() > 19) {
    return false;
  }
  int sum = 0;
  for (int i = 0; i < digits.size(); ++i) {
    // Runs from the right, so i = 0 is the check digit and the doubling falls on the same digits
    // whatever the length.
    const QChar c = digits.at(digits.size() - 1 - i);
    if (!c.isDigit()) {
      return false;
    }
    int value = c.digitValue();
    if (i % 2 == 1) {
      // Subtracting 9 equals adding the two digits of the doubled value: 8 becomes 16, then 7,
      // just as 1 + 6.
      value = value * 2 > 9 ? value * 2 - 9 : value * 2;
    }
    sum += value;
  }
  return sum % 10 == 0;
}

QChar idCheckCharacter(const QString& first17) {
  static constexpr int kWeights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kCheck[] = "10X98765432";
  if (first17.size() != 17) {
    return QChar();
  }
  int sum = 0;
  for (int i = 0; i < 17; ++i) {
    if (!first17.at(i).isDigit()) {
      return QChar();
    }
    sum += first17.at(i).digitValue() * kWeights[i];
  }
  // The remainder, 0 to 10, is the index into kCheck: a remainder of 0 gives '1' and a remainder
  // of 2 gives 'X'.
  return QLatin1Char(kCheck[sum % 11]);
}

QVector<Span> findEmails(const QString& line) {
  // The recogniser may part the address at "@" or give its full-width form.
  static const QRegularExpression email = pattern(
      "[A-Za-z0-9._%+-]+ ?[@\\x{FF20}] ?[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}"
      "(?![A-Za-z0-9])");
  // A space beside the "@" is part of the match, so a parted address still becomes one span.
  return matches(email, line, Kind::Email);
}

QVector<Span> findPhones(const QString& line) {
  static const QRegularExpression international =
      pattern("(?<![0-9A-Za-z+])\\+[0-9]{1,3}(?:[ -]?\\(?[0-9]{1,5}\\)?){2,5}" NO_MORE_DIGITS);
  static const QRegularExpression mobile =
      pattern(NOT_AFTER_WORD "1[3-9][0-9](?:[ -]?[0-9]{4}){2}" NO_MORE_DIGITS);
  static const QRegularExpression landline =
      pattern(NOT_AFTER_WORD
              "(?:\\(0[0-9]{2,3}\\) ?|0[0-9]{2,3}[ -])[0-9]{3,4}[ -]?[0-9]{4}" NO_MORE_DIGITS);
  static const QRegularExpression grouped =
      pattern(NOT_AFTER_WORD "\\(?[0-9]{3}\\)?[ -][0-9]{3}-[0-9]{4}" NO_MORE_DIGITS);
  // The pattern's optional groups can take in more or fewer digits than a phone number has, so the
  // total, country code included, is checked here. The national forms fix their lengths in the
  // pattern and need no such check.
  QVector<Span> spans = matches(international, line, Kind::Phone, [](const QString& number) {
    const int digits = countDigits(number);
    return digits >= 8 && digits <= 15;
  });
  spans += matches(mobile, line, Kind::Phone);
  spans += matches(landline, line, Kind::Phone);
  // Formats can overlap: a number written 0xx-xxx-xxxx fits both the landline and the grouped
  // pattern. findAll() keeps one of the two equal spans.
  spans += matches(grouped, line, Kind::Phone);
  return spans;
}

QVector<Span> findIdNumbers(const QString& line) {
  static const QRegularExpression id =
      pattern(NOT_AFTER_WORD DIGITISH "{6}[ -]?" DIGITISH "{8}[ -]?" DIGITISH
                                      "{3}[0-9OolISBXx]" NOT_BEFORE_WORD);
  return matches(id, line, Kind::IdNumber, [](const QString& text) {
    // The last character is taken off first because it may be X, which is no digit. What remains
    // is 17 characters once the separators are gone, the length idCheckCharacter() requires.
    const QString plain = asDigits(text.left(text.size() - 1));
    const QChar last = text.back().toUpper();
    const QChar check = last == QLatin1Char('X') ? last : asDigits(QString(last)).at(0);
    // The comparisons run from cheap to decisive: enough real digits, no leading zero, then the
    // check character computed from the other 17.
    return mostlyDigits(text) && plain.at(0) != QLatin1Char('0') &&
           idCheckCharacter(plain) == check;
  });
}

QVector<Span> findPassports(const QString& line) {
  static const QRegularExpression passport =
      pattern(NOT_AFTER_WORD "(?:[A-Z][0-9]{8}|[A-Z]{2}[0-9]{7})" NOT_BEFORE_WORD);
  return matches(passport, line, Kind::Passport);
}

QVector<Span> findBankCards(const QString& line) {
  static const QRegularExpression card =
      pattern(NOT_AFTER_WORD "(?:" DIGITISH "{13,19}|" DIGITISH "{3,6}(?:[ -]" DIGITISH
                             "{3,6}){1,5})" NOT_BEFORE_WORD NO_MORE_DIGITS);
  // The grouped form of the pattern alone would take from 6 to 36 characters. passesLuhn() sets
  // the real limit of 13 to 19, so "123-456" fails by length and four groups of four go on to the
  // sum.
  return matches(card, line, Kind::BankCard, [](const QString& text) {
    return mostlyDigits(text) && passesLuhn(asDigits(text));
  });
}

QVector<Span> findIpAddresses(const QString& line) {
  // The look-arounds refuse a dotted number of five parts as a whole instead of taking four of
  // them, yet a full stop ending a sentence may follow the address.
  static const QRegularExpression ipv4 = pattern(
      "(?<![0-9A-Za-z.])(?:[0-9]{1,3}\\.){3}[0-9]{1,3}(?::[0-9]{1,5})?(?![0-9A-Za-z]|\\.[0-9])");
  // Deliberately loose: it takes any run of short hexadecimal groups and colons, and isIpv6()
  // counts the groups.
  static const QRegularExpression ipv6 =
      pattern("(?<![0-9A-Za-z:])[0-9A-Fa-f]{0,4}(?::[0-9A-Fa-f]{0,4}){2,7}(?![0-9A-Za-z:])");
  QVector<Span> spans = matches(ipv4, line, Kind::IpAddress, isIpv4);
  spans += matches(ipv6, line, Kind::IpAddress, isIpv6);
  return spans;
}

QVector<Span> findUrlSecrets(const QString& line) {
  static const QRegularExpression credentials =
      pattern("[A-Za-z][A-Za-z0-9+.-]*://([^\\s:/@]+:[^\\s/@]+)@");
  static const QRegularExpression query = pattern(
      "[?&;](?:access_token|refresh_token|id_token|token|api_key|apikey|key|sig|signature|secret|"
      "password|passwd|pwd|auth|session|sessionid|sid|code|x-amz-signature|x-amz-credential)="
      "([^&\\s#]+)",
      QRegularExpression::CaseInsensitiveOption);
  // Group 1 is the user and password without the "@", so scheme and host stay readable. For a
  // query parameter it is the value up to the next "&", "#" or white space.
  QVector<Span> spans = matches(credentials, line, Kind::UrlSecret, 1);
  spans += matches(query, line, Kind::UrlSecret, 1);
  return spans;
}

QVector<Span> findSecrets(const QString& line) {
  static const QRegularExpression prefixed = pattern(
      "(?<![0-9A-Za-z_-])(?:gh[pousr]_[A-Za-z0-9]{20,}|github_pat_[A-Za-z0-9_]{20,}|"
      "sk-[A-Za-z0-9_-]{16,}|[sprk]k_(?:live|test)_[A-Za-z0-9]{16,}|xox[baprs]-[A-Za-z0-9-]{10,}|"
      "(?:AKIA|ASIA)[0-9A-Z]{16}|AIza[0-9A-Za-z_-]{30,}|glpat-[0-9A-Za-z_-]{20,}|"
      "eyJ[A-Za-z0-9_-]{5,}\\.eyJ[A-Za-z0-9_-]{5,}\\.[A-Za-z0-9_-]*)");
  static const QRegularExpression pair = pattern(
      "(?<![A-Za-z])(?:password|passwd|pwd|passphrase|secret|client_secret|token|access_token|"
      "api[_-]?key|access[_-]?key|private[_-]?key|auth|\\x{5BC6}\\x{7801}|\\x{53E3}\\x{4EE4}|"
      "\\x{5BC6}\\x{94A5})\\s*[:=\\x{FF1A}]\\s*[\"']?([^\\s\"'&,;]+)",
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression word = pattern("[A-Za-z0-9_+/-]{20,}={0,2}");
  QVector<Span> spans = matches(prefixed, line, Kind::Secret);
  spans += matches(pair, line, Kind::Secret, 1);
  // This pattern also takes long plain words and paths, so looksRandom() must decide. A token with
  // a known prefix may be found here again, which findAll() resolves.
  spans += matches(word, line, Kind::Secret, looksRandom);
  return spans;
}

QVector<Span> findAll(const QString& line) {
  QVector<Span> found;
  found += findEmails(line);
  found += findPhones(line);
  found += findIdNumbers(line);
  found += findPassports(line);
  found += findBankCards(line);
  found += findIpAddresses(line);
  found += findUrlSecrets(line);
  found += findSecrets(line);
  // A URL's credentials and tokens come first: its "user:password@host" also reads as an
  // e-mail address.
  std::stable_sort(found.begin(), found.end(), [](const Span& a, const Span& b) {
    const bool aUrl = a.kind == Kind::UrlSecret;
    const bool bUrl = b.kind == Kind::UrlSecret;
    if (aUrl != bUrl) {
      return aUrl;
    }
    // The longer span goes first, since it hides more of the item. An unbroken 18-digit number
    // that passes both checks gives equal spans for IdNumber and BankCard, and the earlier kind
    // wins.
    return a.length != b.length ? a.length > b.length : int(a.kind) < int(b.kind);
  });
  QVector<Span> kept;
  // Goes from the most preferred span down and keeps each that touches no character of one already
  // kept. With [0, 10), [8, 14) and [14, 18), the second falls to the first and the third stays;
  // spans that merely meet do not overlap.
  for (const Span& span : found) {
    if (std::none_of(kept.begin(), kept.end(), [&span](const Span& other) {
          return span.start < other.end() && other.start < span.end();
        })) {
      kept.append(span);
    }
  }
  // Back into reading order. The starts all differ, as the kept spans are not empty and do not
  // overlap.
  std::sort(kept.begin(), kept.end(),
            [](const Span& a, const Span& b) { return a.start < b.start; });
  return kept;
}

#undef DIGITISH
#undef NOT_AFTER_WORD
#undef NOT_BEFORE_WORD
#undef NO_MORE_DIGITS

}  // namespace shotengine::redact
