#include "support/sjis.h"

#include <stdexcept>

namespace zoltea::testing {

namespace {

struct FullWidth {
  char32_t code_point;
  const char* bytes;
};

// The code page 932 bytes of the full-width characters the tests use.
constexpr FullWidth FULL_WIDTH[] = {
    {0x203B, "\x81\xA6"},  // ※
    {0x2170, "\xEE\xEF"},  // ⅰ
    {0x222A, "\x81\xBE"},  // ∪
    {0x2460, "\x87\x40"},  // ①
    {0x25B2, "\x81\xA3"},  // ▲
    {0x25CB, "\x81\x9B"},  // ○
    {0x25CE, "\x81\x9D"},  // ◎
    {0x3000, "\x81\x40"},  // 　
    {0x3001, "\x81\x41"},  // 、
    {0x3002, "\x81\x42"},  // 。
    {0x3010, "\x81\x79"},  // 【
    {0x3011, "\x81\x7A"},  // 】
    {0x3042, "\x82\xA0"},  // あ
    {0x3044, "\x82\xA2"},  // い
    {0x3046, "\x82\xA4"},  // う
    {0x3048, "\x82\xA6"},  // え
    {0x304B, "\x82\xA9"},  // か
    {0x304C, "\x82\xAA"},  // が
    {0x304D, "\x82\xAB"},  // き
    {0x304F, "\x82\xAD"},  // く
    {0x3051, "\x82\xAF"},  // け
    {0x3053, "\x82\xB1"},  // こ
    {0x3055, "\x82\xB3"},  // さ
    {0x3057, "\x82\xB5"},  // し
    {0x3058, "\x82\xB6"},  // じ
    {0x3059, "\x82\xB7"},  // す
    {0x305A, "\x82\xB8"},  // ず
    {0x305B, "\x82\xB9"},  // せ
    {0x305D, "\x82\xBB"},  // そ
    {0x305F, "\x82\xBD"},  // た
    {0x3060, "\x82\xBE"},  // だ
    {0x3063, "\x82\xC1"},  // っ
    {0x3064, "\x82\xC2"},  // つ
    {0x3066, "\x82\xC4"},  // て
    {0x3067, "\x82\xC5"},  // で
    {0x3068, "\x82\xC6"},  // と
    {0x3069, "\x82\xC7"},  // ど
    {0x306A, "\x82\xC8"},  // な
    {0x306B, "\x82\xC9"},  // に
    {0x306E, "\x82\xCC"},  // の
    {0x306F, "\x82\xCD"},  // は
    {0x3070, "\x82\xCE"},  // ば
    {0x3076, "\x82\xD4"},  // ぶ
    {0x3079, "\x82\xD7"},  // べ
    {0x307E, "\x82\xDC"},  // ま
    {0x307F, "\x82\xDD"},  // み
    {0x3081, "\x82\xDF"},  // め
    {0x3082, "\x82\xE0"},  // も
    {0x3088, "\x82\xE6"},  // よ
    {0x3089, "\x82\xE7"},  // ら
    {0x308A, "\x82\xE8"},  // り
    {0x308B, "\x82\xE9"},  // る
    {0x308C, "\x82\xEA"},  // れ
    {0x308F, "\x82\xED"},  // わ
    {0x3092, "\x82\xF0"},  // を
    {0x3093, "\x82\xF1"},  // ん
    {0x30A1, "\x83\x40"},  // ァ
    {0x30A2, "\x83\x41"},  // ア
    {0x30A4, "\x83\x43"},  // イ
    {0x30AA, "\x83\x49"},  // オ
    {0x30AF, "\x83\x4E"},  // ク
    {0x30B3, "\x83\x52"},  // コ
    {0x30B9, "\x83\x58"},  // ス
    {0x30BA, "\x83\x59"},  // ズ
    {0x30BE, "\x83\x5D"},  // ゾ
    {0x30BF, "\x83\x5E"},  // タ
    {0x30C3, "\x83\x62"},  // ッ
    {0x30C6, "\x83\x65"},  // テ
    {0x30C7, "\x83\x66"},  // デ
    {0x30C8, "\x83\x67"},  // ト
    {0x30D1, "\x83\x70"},  // パ
    {0x30D5, "\x83\x74"},  // フ
    {0x30D7, "\x83\x76"},  // プ
    {0x30DC, "\x83\x7B"},  // ボ
    {0x30DD, "\x83\x7C"},  // ポ
    {0x30DE, "\x83\x7D"},  // マ
    {0x30E1, "\x83\x81"},  // メ
    {0x30E9, "\x83\x89"},  // ラ
    {0x30EB, "\x83\x8B"},  // ル
    {0x30EC, "\x83\x8C"},  // レ
    {0x30F3, "\x83\x93"},  // ン
    {0x30FB, "\x81\x45"},  // ・
    {0x30FC, "\x81\x5B"},  // ー
    {0x4E00, "\x88\xEA"},  // 一
    {0x4E03, "\x8E\xB5"},  // 七
    {0x4E09, "\x8E\x4F"},  // 三
    {0x4E0A, "\x8F\xE3"},  // 上
    {0x4E0D, "\x95\x73"},  // 不
    {0x4E2D, "\x92\x86"},  // 中
    {0x4E5D, "\x8B\xE3"},  // 九
    {0x4E86, "\x97\xB9"},  // 了
    {0x4E8C, "\x93\xF1"},  // 二
    {0x4E94, "\x8C\xDC"},  // 五
    {0x4E95, "\x88\xE4"},  // 井
    {0x4EAC, "\x8B\x9E"},  // 京
    {0x4ED8, "\x95\x74"},  // 付
    {0x4EE3, "\x91\xE3"},  // 代
    {0x4EE5, "\x88\xC8"},  // 以
    {0x4EF6, "\x8C\x8F"},  // 件
    {0x4F4D, "\x88\xCA"},  // 位
    {0x4F5C, "\x8D\xEC"},  // 作
    {0x4F7F, "\x8E\x67"},  // 使
    {0x4FDD, "\x95\xDB"},  // 保
    {0x5009, "\x91\x71"},  // 倉
    {0x5024, "\x92\x6C"},  // 値
    {0x50AC, "\x8D\xC3"},  // 催
    {0x5165, "\x93\xFC"},  // 入
    {0x516B, "\x94\xAA"},  // 八
    {0x516D, "\x98\x5A"},  // 六
    {0x5186, "\x89\x7E"},  // 円
    {0x51E6, "\x8F\x88"},  // 処
    {0x51FA, "\x8F\x6F"},  // 出
    {0x51FD, "\x94\x9F"},  // 函
    {0x5206, "\x95\xAA"},  // 分
    {0x5207, "\x90\xD8"},  // 切
    {0x5217, "\x97\xF1"},  // 列
    {0x5225, "\x95\xCA"},  // 別
    {0x5238, "\x8C\x94"},  // 券
    {0x523B, "\x8D\x8F"},  // 刻
    {0x524A, "\x8D\xED"},  // 削
    {0x524D, "\x91\x4F"},  // 前
    {0x5272, "\x8A\x84"},  // 割
    {0x529B, "\x97\xCD"},  // 力
    {0x52DD, "\x8F\x9F"},  // 勝
    {0x533A, "\x8B\xE6"},  // 区
    {0x5341, "\x8F\x5C"},  // 十
    {0x5358, "\x92\x50"},  // 単
    {0x5370, "\x88\xF3"},  // 印
    {0x53CE, "\x8E\xFB"},  // 収
    {0x53D6, "\x8E\xE6"},  // 取
    {0x53F7, "\x8D\x86"},  // 号
    {0x5408, "\x8D\x87"},  // 合
    {0x540C, "\x93\xAF"},  // 同
    {0x540D, "\x96\xBC"},  // 名
    {0x544A, "\x8D\x90"},  // 告
    {0x56DB, "\x8E\x6C"},  // 四
    {0x56DE, "\x89\xF1"},  // 回
    {0x56F2, "\x88\xCD"},  // 囲
    {0x5728, "\x8D\xDD"},  // 在
    {0x5747, "\x8B\xCF"},  // 均
    {0x57FA, "\x8A\xEE"},  // 基
    {0x5831, "\x95\xF1"},  // 報
    {0x5834, "\x8F\xEA"},  // 場
    {0x58F2, "\x94\x84"},  // 売
    {0x5909, "\x95\xCF"},  // 変
    {0x5916, "\x8A\x4F"},  // 外
    {0x5927, "\x91\xE5"},  // 大
    {0x5B57, "\x8E\x9A"},  // 字
    {0x5B58, "\x91\xB6"},  // 存
    {0x5B9A, "\x92\xE8"},  // 定
    {0x5C0F, "\x8F\xAC"},  // 小
    {0x5C71, "\x8E\x52"},  // 山
    {0x5CF6, "\x93\x87"},  // 島
    {0x5E38, "\x8F\xED"},  // 常
    {0x5E4C, "\x96\x79"},  // 幌
    {0x5E73, "\x95\xBD"},  // 平
    {0x5E74, "\x94\x4E"},  // 年
    {0x5EA6, "\x93\x78"},  // 度
    {0x5F15, "\x88\xF8"},  // 引
    {0x5F1F, "\x92\xED"},  // 弟
    {0x5F53, "\x93\x96"},  // 当
    {0x5F8C, "\x8C\xE3"},  // 後
    {0x5F97, "\x93\xBE"},  // 得
    {0x6210, "\x90\xAC"},  // 成
    {0x623B, "\x96\xDF"},  // 戻
    {0x624B, "\x8E\xE8"},  // 手
    {0x6255, "\x95\xA5"},  // 払
    {0x6307, "\x8E\x77"},  // 指
    {0x63DB, "\x8A\xB7"},  // 換
    {0x6557, "\x94\x73"},  // 敗
    {0x6570, "\x90\x94"},  // 数
    {0x6587, "\x95\xB6"},  // 文
    {0x65AD, "\x92\x66"},  // 断
    {0x65B0, "\x90\x56"},  // 新
    {0x65B9, "\x95\xFB"},  // 方
    {0x65E2, "\x8A\xF9"},  // 既
    {0x65E5, "\x93\xFA"},  // 日
    {0x6642, "\x8E\x9E"},  // 時
    {0x66DC, "\x97\x6A"},  // 曜
    {0x66F8, "\x8F\x91"},  // 書
    {0x6700, "\x8D\xC5"},  // 最
    {0x6708, "\x8C\x8E"},  // 月
    {0x672C, "\x96\x7B"},  // 本
    {0x672D, "\x8E\x44"},  // 札
    {0x6771, "\x93\x8C"},  // 東
    {0x6790, "\x90\xCD"},  // 析
    {0x679C, "\x89\xCA"},  // 果
    {0x67A0, "\x98\x67"},  // 枠
    {0x69CB, "\x8D\x5C"},  // 構
    {0x6A19, "\x95\x57"},  // 標
    {0x6B62, "\x8E\x7E"},  // 止
    {0x6B63, "\x90\xB3"},  // 正
    {0x6BD4, "\x94\xE4"},  // 比
    {0x6D88, "\x8F\xC1"},  // 消
    {0x6E96, "\x8F\x80"},  // 準
    {0x6F5F, "\x8A\x83"},  // 潟
    {0x70B9, "\x93\x5F"},  // 点
    {0x7248, "\x94\xC5"},  // 版
    {0x7279, "\x93\xC1"},  // 特
    {0x7387, "\x97\xA6"},  // 率
    {0x7406, "\x97\x9D"},  // 理
    {0x7528, "\x97\x70"},  // 用
    {0x756A, "\x94\xD4"},  // 番
    {0x7570, "\x88\xD9"},  // 異
    {0x767A, "\x94\xAD"},  // 発
    {0x767B, "\x93\x6F"},  // 登
    {0x7684, "\x93\x49"},  // 的
    {0x76EE, "\x96\xDA"},  // 目
    {0x76F8, "\x91\x8A"},  // 相
    {0x78BA, "\x8A\x6D"},  // 確
    {0x795E, "\x90\x5F"},  // 神
    {0x7968, "\x95\x5B"},  // 票
    {0x798F, "\x95\x9F"},  // 福
    {0x7A2E, "\x8E\xED"},  // 種
    {0x7ACB, "\x97\xA7"},  // 立
    {0x7AF6, "\x8B\xA3"},  // 競
    {0x7B26, "\x95\x84"},  // 符
    {0x7B2C, "\x91\xE6"},  // 第
    {0x7B97, "\x8E\x5A"},  // 算
    {0x7BC4, "\x94\xCD"},  // 範
    {0x7CBE, "\x90\xB8"},  // 精
    {0x7D42, "\x8F\x49"},  // 終
    {0x7D44, "\x91\x67"},  // 組
    {0x7D50, "\x8C\x8B"},  // 結
    {0x7DDA, "\x90\xFC"},  // 線
    {0x7E8A, "\xED\x40"},  // 纊
    {0x7F6B, "\x8C\x72"},  // 罫
    {0x7F6E, "\x92\x75"},  // 置
    {0x884C, "\x8D\x73"},  // 行
    {0x8868, "\x95\x5C"},  // 表
    {0x8907, "\x95\xA1"},  // 複
    {0x898B, "\x8C\xA9"},  // 見
    {0x8A08, "\x8C\x76"},  // 計
    {0x8A66, "\x8E\x8E"},  // 試
    {0x8A73, "\x8F\xDA"},  // 詳
    {0x8AAD, "\x93\xC7"},  // 読
    {0x8CB7, "\x94\x83"},  // 買
    {0x8CFC, "\x8D\x77"},  // 購
    {0x8D70, "\x91\x96"},  // 走
    {0x8D85, "\x92\xB4"},  // 超
    {0x8DB3, "\x91\xAB"},  // 足
    {0x8FBC, "\x8D\x9E"},  // 込
    {0x8FD4, "\x95\xD4"},  // 返
    {0x901A, "\x92\xCA"},  // 通
    {0x9020, "\x91\xA2"},  // 造
    {0x9023, "\x98\x41"},  // 連
    {0x9055, "\x88\xE1"},  // 違
    {0x9078, "\x91\x49"},  // 選
    {0x9084, "\x8A\xD2"},  // 還
    {0x90FD, "\x93\x73"},  // 都
    {0x914D, "\x94\x7A"},  // 配
    {0x91CD, "\x8F\x64"},  // 重
    {0x9332, "\x98\x5E"},  // 録
    {0x9577, "\x92\xB7"},  // 長
    {0x9589, "\x95\xC2"},  // 閉
    {0x958B, "\x8A\x4A"},  // 開
    {0x9593, "\x8A\xD4"},  // 間
    {0x962A, "\x8D\xE3"},  // 阪
    {0x9664, "\x8F\x9C"},  // 除
    {0x96C6, "\x8F\x57"},  // 集
    {0x982D, "\x93\xAA"},  // 頭
    {0x984D, "\x8A\x7A"},  // 額
    {0x98DB, "\x94\xF2"},  // 飛
    {0x9928, "\x8A\xD9"},  // 館
    {0x99AC, "\x94\x6E"},  // 馬
    {0x9ED1, "\xEE\xEC"},  // 黑
    {0xFF08, "\x81\x69"},  // （
    {0xFF09, "\x81\x6A"},  // ）
    {0xFF1A, "\x81\x46"},  // ：
    {0xFF5E, "\x81\x60"},  // ～
};

char32_t next_code_point(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (text.size() < static_cast<std::size_t>(length)) {
    throw std::invalid_argument("truncated UTF-8");
  }
  char32_t code_point = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
  for (int i = 1; i < length; ++i) {
    code_point =
        (code_point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  text.remove_prefix(length);
  return code_point;
}

}  // namespace

std::string sjis(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const char32_t code_point = next_code_point(utf8);
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
    } else if (code_point >= 0xFF61 && code_point <= 0xFF9F) {
      out += static_cast<char>(code_point - 0xFF61 + 0xA1);  // half-width kana
    } else {
      bool found = false;
      for (const FullWidth& entry : FULL_WIDTH) {
        if (entry.code_point == code_point) {
          out += entry.bytes;
          found = true;
          break;
        }
      }
      if (!found)
        throw std::invalid_argument("no Shift_JIS entry for a character");
    }
  }
  return out;
}

std::string dos(std::string_view text) {
  std::string out;
  for (char byte : text) {
    if (byte == '\n') out += '\r';
    out += byte;
  }
  return out;
}

}  // namespace zoltea::testing
