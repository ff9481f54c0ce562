// SPDX-License-Identifier: MIT
// The icon font's glyphs the simulator's dialogs write into their labels, as UTF-8 texts.
#pragma once

#define FONT_ICON_FILE_NAME_FAS "fa-solid-900.ttf"
#define ICON_MIN_FA 0xe005
#define ICON_MAX_FA 0xf8ff
#define ICON_FA_ARROW_ROTATE_RIGHT "\xef\x80\x9e"
#define ICON_FA_ARROW_ROTATE_LEFT "\xef\x83\xa2"
#define ICON_FA_ARROW_UP "\xef\x81\xa2"
#define ICON_FA_ARROW_DOWN "\xef\x81\xa3"
#define ICON_FA_ARROW_LEFT "\xef\x81\xa0"
#define ICON_FA_ARROW_RIGHT "\xef\x81\xa1"
