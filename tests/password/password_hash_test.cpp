/*
 * Checks how a password is turned into its stored form, how a typed one is compared with it, and
 * which stored entries count as being of the old form. An entry is matched only if it is a whole
 * hash with costs the program accepts; anything else that is not empty is of the old form. Damaged
 * or altered entries are made from a fresh hash, so that each differs from a good one in a single
 * respect. The last test covers the buffer that collects the key presses.
 */
#include "password/password_hash.h"
#include "password/typed_keys.h"
#include "text/sjis.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

using password::password_matches;
using password::scramble_password;
using password::stored_in_old_form;
using text::sj;

TEST(PasswordHash, StoredFormIsASaltedArgon2idLineThatHidesThePassword) {
    const QByteArray typed = sj(u8"秘密pass");
    const QByteArray first = scramble_password(typed).value();
    const QByteArray second = scramble_password(typed).value();

    EXPECT_TRUE(first.startsWith("$argon2id$")) << first.toStdString();
    // Each call draws a new salt, so the same password gives two different lines, and both must
    // match it.
    EXPECT_NE(first, second);
    for (const QByteArray& stored : {first, second}) {
        EXPECT_FALSE(stored.contains(' ') || stored.contains('\r') || stored.contains('\n'));
        EXPECT_FALSE(stored.contains(typed)) << stored.toStdString();
        EXPECT_TRUE(password_matches(stored, typed));
    }
}

TEST(PasswordHash, OnlyTheExactBytesMatch) {
    const QByteArray stored = scramble_password("abc").value();
    EXPECT_TRUE(password_matches(stored, "abc"));
    // Nothing is trimmed, folded or interpreted: a trailing space, another case, a Backspace byte
    // or full-width letters make another password.
    for (const QByteArray& typed :
         {QByteArray(""), QByteArray("ab"), QByteArray("abc "), QByteArray("ABC"),
          QByteArray("abx\bc"), QByteArray("abc\r"), sj(u8"ａｂｃ")})
        EXPECT_FALSE(password_matches(stored, typed)) << typed.toStdString();
}

TEST(PasswordHash, EntryThatIsNoHashNeverMatches) {
    const QByteArray stored = scramble_password("abc").value();
    // The plain text "abc" must not match itself, and a good hash must fail when it is four
    // characters short or four too long.
    for (const QByteArray& entry :
         {QByteArray(""), QByteArray("spare0"), QByteArray("abc"), QByteArray("9580958595901"),
          stored.left(stored.size() - 4), stored + "AAAA", QByteArray(200, 'x')})
        EXPECT_FALSE(password_matches(entry, "abc")) << entry.toStdString();
}

TEST(PasswordHash, OnlyEntriesThatCannotBeCheckedAreOfTheOldForm) {
    const QByteArray current = scramble_password("abc").value();
    // Made with other costs than this program's: still checked, so not of the old form.
    char cheaper[crypto_pwhash_STRBYTES];
    ASSERT_EQ(crypto_pwhash_str(cheaper, "abc", 3, crypto_pwhash_OPSLIMIT_MIN,
                                crypto_pwhash_MEMLIMIT_MIN),
              0);
    for (const QByteArray& stored : {current, QByteArray(cheaper)}) {
        EXPECT_FALSE(stored_in_old_form(stored)) << stored.toStdString();
        EXPECT_TRUE(password_matches(stored, "abc")) << stored.toStdString();
    }
    // An empty entry means that no password is set, so it is not of the old form although nothing
    // matches it.
    EXPECT_FALSE(stored_in_old_form(""));
    // Among them a hash cut before its last part, and one whose variant is changed: "$argon2id$"
    // has 10 characters, so mid(10) keeps all that follows it.
    for (const QByteArray& entry :
         {QByteArray("9580958595901"), QByteArray("-12-34"), current.left(current.lastIndexOf('$')),
          "$argon2i$" + current.mid(10), QByteArray(200, 'x')})
        EXPECT_TRUE(stored_in_old_form(entry)) << entry.toStdString();
}

// A hash is checked at the costs it names, so one whose costs were raised in the file would
// hold the prompt for seconds or take a gigabyte; it cannot be one this program made.
TEST(PasswordHash, EntryCostingMoreThanOursIsOfTheOldFormAndNeverRun) {
    const QByteArray current = scramble_password("abc").value();
    // The replacements below look for this very text; if the costs changed, they would leave the
    // hash as it is and test nothing.
    ASSERT_TRUE(current.contains("$m=65536,t=2,p=1$")) << current.toStdString();
    char slower[crypto_pwhash_STRBYTES];
    // The same memory with one pass more, so even the smallest excess is refused in a hash that is
    // otherwise genuine.
    ASSERT_EQ(crypto_pwhash_str(slower, "abc", 3, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                                crypto_pwhash_MEMLIMIT_INTERACTIVE),
              0);
    const auto raised = [&](const char* costs) {
        return QByteArray(current).replace("m=65536,t=2,p=1", costs);
    };
    // Besides raised costs, these hold a number beyond 64 bits, the costs in another order and a
    // list without p. 1048576 KiB is the gigabyte.
    for (const QByteArray& stored :
         {QByteArray(slower), raised("m=65536,t=200,p=1"), raised("m=1048576,t=2,p=1"),
          raised("m=65536,t=2,p=4"), raised("m=65536,t=4294967295,p=1"),
          raised("m=99999999999999999999,t=2,p=1"), raised("t=2,m=65536,p=1"),
          raised("m=65536,t=2")}) {
        EXPECT_TRUE(stored_in_old_form(stored)) << stored.toStdString();
        EXPECT_FALSE(password_matches(stored, "abc")) << stored.toStdString();
    }
}

TEST(TypedKeys, KeepsEveryKeyPressAndShowsOneAsteriskEach) {
    password::TypedKeys keys;
    QByteArray shown;
    const QByteArray presses[] = {"a", "b", "\b", sj(u8"秘"), "\r", "\x1b"};
    for (const QByteArray& press : presses)
        shown += keys.press(press);
    EXPECT_EQ(shown, "******");
    // The buffer keeps Backspace, Enter and Escape as bytes instead of acting on them.
    EXPECT_EQ(keys.bytes(), "ab\b" + sj(u8"秘") + "\r\x1b");

    for (int i = 0; i < 500; ++i)
        keys.press("x");
    // The 7 are the bytes of the six presses above, 秘 having two; the 500 more show that long
    // input is not cut.
    EXPECT_EQ(keys.bytes().size(), 7 + 500);
    keys.clear();
    EXPECT_TRUE(keys.empty());
}

} // namespace
