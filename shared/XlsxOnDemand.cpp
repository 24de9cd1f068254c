// libxlsxwriter on first use (see LibraryOnDemand.h): the workbook writer calls these.
// Without the library no workbook is made, as when it cannot be created.
#include "shared/LibraryOnDemand.h"

#include <xlsxwriter.h>

namespace {

// The static local is built on the first call and then shared by every wrapper below, so they all
// resolve their names in the same library object.
const ondemand::Library& xlsx() {
    static const ondemand::Library library("libxlsxwriter.so.4");
    return library;
}

// A writable array, because lxw_strerror returns char* and C++ does not let a string literal
// convert to that.
char kNoLibrary[] = "A libxlsxwriter könyvtár nem tölthető be";

}  // namespace

extern "C" {

// The name and signature match the declaration in xlsxwriter.h, so code built against that header
// links to this definition. The return type is spelled out because a bare nullptr does not tell
// the template which pointer is meant.
lxw_workbook* workbook_new_opt(const char* filename, lxw_workbook_options* options) {
    return ondemand::call<lxw_workbook*>(xlsx(), "workbook_new_opt", nullptr, filename, options);
}
lxw_worksheet* workbook_add_worksheet(lxw_workbook* workbook, const char* name) {
    return ondemand::call<lxw_worksheet*>(xlsx(), "workbook_add_worksheet", nullptr, workbook, name);
}
lxw_format* workbook_add_format(lxw_workbook* workbook) {
    return ondemand::call<lxw_format*>(xlsx(), "workbook_add_format", nullptr, workbook);
}
// The fallback has to be a nonzero code: LXW_NO_ERROR is zero, and a close without the library
// would then pass for a written file.
lxw_error workbook_close(lxw_workbook* workbook) {
    return ondemand::call(xlsx(), "workbook_close", LXW_ERROR_CREATING_XLSX_FILE, workbook);
}
// Without the library the same text answers whatever code is passed in.
char* lxw_strerror(lxw_error error) { return ondemand::call<char*>(xlsx(), "lxw_strerror", kNoLibrary, error); }

// The format setters return nothing, so a call that cannot be made leaves no trace here; failure
// shows through the functions that return a pointer or a code.
void format_set_bold(lxw_format* format) { ondemand::callIfThere(xlsx(), "format_set_bold", format); }
void format_set_font_color(lxw_format* format, lxw_color_t color) {
    ondemand::callIfThere(xlsx(), "format_set_font_color", format, color);
}
void format_set_bg_color(lxw_format* format, lxw_color_t color) {
    ondemand::callIfThere(xlsx(), "format_set_bg_color", format, color);
}
void format_set_pattern(lxw_format* format, uint8_t index) {
    ondemand::callIfThere(xlsx(), "format_set_pattern", format, index);
}
void format_set_num_format(lxw_format* format, const char* numberFormat) {
    ondemand::callIfThere(xlsx(), "format_set_num_format", format, numberFormat);
}

// This and the two cell writers below fall back to an error code too, so a width or cell that was
// not stored is never reported as success.
lxw_error worksheet_set_column(lxw_worksheet* sheet, lxw_col_t first, lxw_col_t last, double width,
                               lxw_format* format) {
    return ondemand::call(xlsx(), "worksheet_set_column", LXW_ERROR_MEMORY_MALLOC_FAILED, sheet, first, last, width,
                          format);
}
lxw_error worksheet_write_number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, double number,
                                 lxw_format* format) {
    return ondemand::call(xlsx(), "worksheet_write_number", LXW_ERROR_MEMORY_MALLOC_FAILED, sheet, row, col, number,
                          format);
}
lxw_error worksheet_write_string(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const char* text,
                                 lxw_format* format) {
    return ondemand::call(xlsx(), "worksheet_write_string", LXW_ERROR_MEMORY_MALLOC_FAILED, sheet, row, col, text,
                          format);
}

}  // extern "C"
