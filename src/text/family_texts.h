// The texts that every program of the family writes the same way (Shift_JIS
// bytes): the heads of its two message forms and of its summary line, and the
// messages about the command line, the input and output files and an
// interrupt.
#pragma once

#include <string_view>

namespace zoltea {

// "ゾルテア: ", the head of a message.
inline constexpr std::string_view MESSAGE_HEAD =
    "\x83\x5D\x83\x8B\x83\x65\x83\x41: ";
// The head of a message that carries an error number.
inline constexpr std::string_view ERRNO_MESSAGE_HEAD = "KESTRAMO: ";
// "ゾルテア:  ", the head of a summary line.
inline constexpr std::string_view SUMMARY_HEAD =
    "\x83\x5D\x83\x8B\x83\x65\x83\x41:  ";

// 指定ﾊﾟﾗﾒｰﾀが違います。
inline constexpr std::string_view WRONG_ARGUMENTS_MESSAGE =
    "\x8E\x77\x92\xE8\xCA\xDF\xD7\xD2\xB0\xC0\x82\xAA\x88\xE1\x82\xA2\x82\xDC"
    "\x82\xB7\x81\x42";
// 指定された値が正しくありません。
// An option's value that names nothing it could be; the option and the value
// are its subject.
inline constexpr std::string_view VALUE_WRONG_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x92\x6C\x82\xAA\x90\xB3\x82"
    "\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42";
// 指定された出力ﾌｧｲﾙは既に存在します。
inline constexpr std::string_view REPORT_EXISTS_MESSAGE =
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9"
    "\x82\xCD\x8A\xF9\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81\x42";
// 出力ﾌｧｲﾙｵｰﾌﾟﾝ処理が異常終了しました。
inline constexpr std::string_view REPORT_CREATE_FAILED_MESSAGE =
    "\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9\xB5\xB0\xCC\xDF\xDD\x8F\x88\x97\x9D\x82"
    "\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
    "\x42";
// 出力ﾌｧｲﾙ書込み処理が異常終了しました。
inline constexpr std::string_view REPORT_WRITE_FAILED_MESSAGE =
    "\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9\x8F\x91\x8D\x9E\x82\xDD\x8F\x88\x97\x9D"
    "\x82\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5\x82\xBD"
    "\x81\x42";
// 割込みにより処理を中断しました。
inline constexpr std::string_view INTERRUPTED_MESSAGE =
    "\x8A\x84\x8D\x9E\x82\xDD\x82\xC9\x82\xE6\x82\xE8\x8F\x88\x97\x9D\x82"
    "\xF0\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";

// "使い方: ", before the first line of a program's usage.
inline constexpr std::string_view USAGE_HEAD = "\x8Eg\x82\xA2\x95\xFB: ";
// "詳しくは " <program> " --help を見てください。\n"
inline constexpr std::string_view MORE_IN_HEAD =
    "\x8F\xDA\x82\xB5\x82\xAD\x82\xCD ";
inline constexpr std::string_view MORE_IN_TAIL =
    " --help \x82\xF0\x8C\xA9\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"
    "\x81\x42\n";

// 同じﾌｧｲﾙが2つの出力に指定されています。
// Two outputs of one run on one path; the path is its subject.
inline constexpr std::string_view SHARED_OUTPUT_MESSAGE =
    "\x93\xAF\x82\xB6\xCC\xA7\xB2\xD9\x82\xAA\x32\x82\xC2\x82\xCC\x8F\x6F"
    "\x97\xCD\x82\xC9\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82"
    "\xDC\x82\xB7\x81\x42";
// 入力ﾌｧｲﾙが出力に指定されています。
// An output on the path, or the file, of one of the run's inputs.
inline constexpr std::string_view OUTPUT_IS_INPUT_MESSAGE =
    "\x93\xFC\x97\xCD\xCC\xA7\xB2\xD9\x82\xAA\x8F\x6F\x97\xCD\x82\xC9\x8E"
    "\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42";
// 出力ﾌｧｲﾙ置換え処理が異常終了しました。
// An output written whole that could not be put in the place of the old one.
inline constexpr std::string_view REPLACE_FAILED_MESSAGE =
    "\x8F\x6F\x97\xCD\xCC\xA7\xB2\xD9\x92\x75\x8A\xB7\x82\xA6\x8F\x88\x97"
    "\x9D\x82\xAA\x88\xD9\x8F\xED\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42";

// "は存在しません。", the tail of every message about an input that is missing
// (指定されたHRﾌｧｲﾙは存在しません。), and "を開けません。", which takes its
// place for an input that is there but cannot be opened
// (指定されたHRﾌｧｲﾙを開けません。).
inline constexpr std::string_view MISSING_TAIL =
    "\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42";
inline constexpr std::string_view CANNOT_OPEN_TAIL =
    "\x82\xF0\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x81\x42";

// ﾌｧｲﾙではなくﾌｫﾙﾀﾞです。
// An input path that names a folder.
inline constexpr std::string_view FOLDER_GIVEN_MESSAGE =
    "\xCC\xA7\xB2\xD9\x82\xC5\x82\xCD\x82\xC8\x82\xAD\xCC\xAB\xD9\xC0\xDE"
    "\x82\xC5\x82\xB7\x81\x42";
// 標準出力に書いたものは取り消せません。
// After a failed run whose output was standard output: what it holds stays.
inline constexpr std::string_view STANDARD_OUTPUT_KEPT_MESSAGE =
    "\x95W\x8F\x80\x8Fo\x97\xCD\x82\xC9\x8F\x91\x82\xA2\x82\xBD\x82\xE0"
    "\x82\xCC\x82\xCD\x8E\xE6\x82\xE8\x8F\xC1\x82\xB9\x82\xDC\x82\xB9\x82"
    "\xF1\x81\x42";

// ﾒﾓﾘ不足により処理を中断しました。
// An allocation failed, anywhere in a run: its inputs hold more than
// memory does, or a memory limit stood in the way.
inline constexpr std::string_view OUT_OF_MEMORY_MESSAGE =
    "\xD2\xD3\xD8\x95\x73\x91\xAB\x82\xC9\x82\xE6\x82\xE8\x8F\x88\x97\x9D"
    "\x82\xF0\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42";

}  // namespace zoltea
