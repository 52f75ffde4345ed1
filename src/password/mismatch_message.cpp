/*
 * Builds the message for a password that did not match, adding how to clear it by hand when the
 * stored value has the old form.
 */
#include "password/mismatch_message.h"

#include "password/password_hash.h"
#include "text/sjis.h"

namespace password {

QByteArray mismatch_message(const char8_t* first_line, const QByteArray& stored) {
    QByteArray message = text::sj(first_line);
    if (stored_in_old_form(stored))
        message += text::sj(
            u8"\r\nこのパスワードは以前の版の【綴り丸】で設定されたもので、確かめることができません"
            u8"。"
            u8"\r\n消すには、【綴り丸】を終了してから、「kotav.ini」の9行目を空にしてください。");
    return message;
}

} // namespace password
