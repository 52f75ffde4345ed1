#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace browse {

// Romaji read as the Japanese words it spells, by C/Migemo and its dictionary, both loaded
// only when a romaji word is first looked up. Migemo is not thread-safe: one object, used
// on one thread.
class Romaji final {
public:
    // Debian's libmigemo1 and the UTF-8 dictionary of cmigemo-common.
    Romaji();
    Romaji(QString library, QString dictionary);
    ~Romaji();
    Romaji(const Romaji&) = delete;
    Romaji& operator=(const Romaji&) = delete;

    // Whether the library and the dictionary are there; nothing is opened.
    bool installed() const;
    // Migemo's regular expression for the word, UTF-8, with every character escaped and
    // non-capturing groups; empty where migemo cannot be used.
    QByteArray pattern(const QString& word);
    // Every spelling the pattern stands for, the word itself among them.
    std::vector<QString> spellings(const QString& word);

private:
    struct Migemo;
    bool open();

    QString m_library;
    QString m_dictionary;
    Migemo* m_migemo = nullptr;
    bool m_tried = false;
    std::map<QString, std::vector<QString>> m_spelt;
};

// The spellings of a pattern as Romaji::pattern writes it.
std::vector<QString> pattern_spellings(const QByteArray& pattern);

} // namespace browse
