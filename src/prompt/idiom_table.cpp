/*
 * Supplies the idiom rows that Lexicon::Build compiles into idiom entries. Each row gives a phrase
 * typed without diacritics, its accented spelling or nothing, and the plain prompt words it is
 * rewritten into. ExpandIdioms finds a row by its first word and replaces the typed words with the
 * row's expansion in one pass, so expanded words are never read as idioms again. A row with no
 * accented spelling matches only words typed without diacritics. Words beginning "xx" in an
 * expansion are marker words, which Lexicon::Match accepts only on tokens flagged as coming from
 * an idiom.
 */
#include "prompt/phrase_tables.h"

namespace quelvo {
namespace {

// Whole-image styles, each rewritten into plain prompt words before any phrase is read.
constexpr IdiomRow kIdiomRows[] = {
    {"ken burns", {}, "zoom vao cham lia sang phai nhe"},
    {"nhip tim", "nhịp tim", "zoom dap xxheart"},
    {"tim dap", "tim đập", "zoom dap xxheart"},
    {"heartbeat", {}, "zoom dap xxheart"},
    {"heart beat", {}, "zoom dap xxheart"},
    {"the drop", {}, "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat"},
    {"drop", {}, "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat"},
    {"bung no", "bùng nổ", "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat"},
    {"no tung", "nổ tung", "zoom dap rat manh rung theo nhip tach mau theo nhip chop xxdownbeat"},
    {"hit", {}, "zoom dap manh rung theo nhip"},
    {"impact", {}, "zoom dap manh rung theo nhip"},
    {"va cham", "va chạm", "zoom dap manh rung theo nhip"},
    {"camera cam tay", "camera cầm tay", "rung nhe troi nhe"},
    {"cam tay", "cầm tay", "rung nhe troi nhe"},
    {"handheld", {}, "rung nhe troi nhe"},
    {"hand held", {}, "rung nhe troi nhe"},
    {"phim cu", "phim cũ", "hat phim vien toi nhat mau rung rat nhe"},
    {"phim xua", "phim xưa", "hat phim vien toi nhat mau rung rat nhe"},
    {"old film", {}, "hat phim vien toi nhat mau rung rat nhe"},
    {"retro film", {}, "hat phim vien toi nhat mau rung rat nhe"},
    {"mo mang", "mơ màng", "phat sang troi cham nhe"},
    {"huyen ao", "huyền ảo", "phat sang lap lanh nhe troi cham"},
    {"dreamy", {}, "phat sang troi cham nhe"},
    {"dream", {}, "phat sang troi cham nhe"},
    {"ao giac", "ảo giác", "doi mau lien tuc meo nhe"},
    {"psychedelic", {}, "doi mau lien tuc meo nhe"},
    {"trippy", {}, "doi mau lien tuc meo nhe"},
    {"phong cach dien anh", "phong cách điện ảnh", "letterbox vien toi nhe zoom vao rat cham"},
    {"dien anh", "điện ảnh", "letterbox vien toi nhe zoom vao rat cham"},
    {"cinematic", {}, "letterbox vien toi nhe zoom vao rat cham"},
    {"cinema", {}, "letterbox vien toi nhe zoom vao rat cham"},
    {"tivi cu", "tivi cũ", "scanline rung nhe hat phim"},
    {"tv cu", "tv cũ", "scanline rung nhe hat phim"},
    {"old tv", {}, "scanline rung nhe hat phim"},
    {"crt", {}, "scanline rung nhe hat phim"},
    {"sieu toc", "siêu tốc", "zoom vao nhanh zoom blur"},
    {"lao toi", "lao tới", "zoom vao nhanh zoom blur"},
    {"hyperspace", {}, "zoom vao nhanh zoom blur"},
    {"warp speed", {}, "zoom vao nhanh zoom blur"},
    {"retro", {}, "vhs nhe"},
    {"nhun nhay theo nhac", "nhún nhảy theo nhạc", "nay theo nhip co gian nhe theo nhip"},
};

}  // namespace

// Among rows sharing a first word, longer phrases are tried first, so "retro film" takes the
// old-film expansion rather than "retro" plus a stray "film". Rows of equal length are tried in
// row order. CollectKnownWords also reads these rows, never as accent-only.
std::span<const IdiomRow> IdiomTable() { return kIdiomRows; }

}  // namespace quelvo
