// Zevrin Pasquet page script. Plain ASCII: texts in other scripts are written as \u escapes.
// The page token comes from <meta name="pasquet-token">, the session from the unlock answer; it
// is kept in memory only, so closing or reloading the tab locks the page again.
(function () {
  'use strict';

  var TEXTS = {
    en: {
      unlockTitle: 'Unlock',
      subtitle: 'Your site memos from Zevrin on this computer',
      masterPassword: 'Master password',
      unlock: 'Unlock',
      wrongPassword: 'Wrong password.',
      retryIn: 'Too many attempts. Try again in {s} s.',
      search: 'Search',
      add: 'Add',
      lock: 'Lock',
      copyId: 'Copy ID',
      copyPassword: 'Copy password',
      openSite: 'Open site',
      edit: 'Edit',
      remove: 'Delete',
      confirmDelete: 'Delete "{t}"?',
      empty: 'No memos yet. Memos in the Pasquet category with a site address, an ID and a password appear here.',
      noMatch: 'Nothing matches your search.',
      fieldTitle: 'Site name',
      fieldUrl: 'Site address',
      fieldUser: 'ID',
      fieldPassword: 'Password',
      fieldNote: 'Note',
      keepPassword: 'Leave empty to keep the current password',
      save: 'Save',
      cancel: 'Cancel',
      newMemo: 'New memo',
      editMemo: 'Edit memo',
      invalid: 'Enter a site name and an address that starts with http:// or https://.',
      copied: 'Copied. It leaves the clipboard in 45 seconds.',
      copiedNoClear: 'Copied.',
      copyFailed: 'Could not copy.',
      sessionEnded: 'The session has ended. Please unlock again.',
      failed: 'Something went wrong. Please try again.',
      offline: 'Zevrin does not answer. Turn on browser access in Zevrin and reload this page.',
      saved: 'Saved.',
      deleted: 'Deleted.',
      copiedWillClear: 'Copied. It leaves the clipboard in 45 seconds; if you are on another tab or program then, as soon as you come back to this page.',
      copiedCannotClear: 'Copied. This browser does not let the page clear the clipboard: copy something else over it when you are done.',
      clipboardCleared: 'The copied text was removed from the clipboard.',
      clipboardNotCleared: 'Could not clear the clipboard. Copy something else over it so the password does not stay there.'
    },
    ko: {
      unlockTitle: '\uc7a0\uae08 \ud574\uc81c',
      subtitle: '\uc774 \ucef4\ud4e8\ud130\uc758 \uc81c\ube0c\ub9b0\uc5d0 \uc788\ub294 \uc0ac\uc774\ud2b8 \uba54\ubaa8',
      masterPassword: '\ub9c8\uc2a4\ud130 \ube44\ubc00\ubc88\ud638',
      unlock: '\uc7a0\uae08 \ud574\uc81c',
      wrongPassword: '\ube44\ubc00\ubc88\ud638\uac00 \uc62c\ubc14\ub974\uc9c0 \uc54a\uc544\uc694.',
      retryIn: '\uc2dc\ub3c4 \ud69f\uc218\uac00 \ub108\ubb34 \ub9ce\uc544\uc694. {s}\ucd08 \ud6c4\uc5d0 \ub2e4\uc2dc \uc2dc\ub3c4\ud574 \uc8fc\uc138\uc694.',
      search: '\uac80\uc0c9',
      add: '\ucd94\uac00',
      lock: '\uc7a0\uae08',
      copyId: '\uc544\uc774\ub514 \ubcf5\uc0ac',
      copyPassword: '\ube44\ubc00\ubc88\ud638 \ubcf5\uc0ac',
      openSite: '\uc0ac\uc774\ud2b8 \uc5f4\uae30',
      edit: '\uc218\uc815',
      remove: '\uc0ad\uc81c',
      confirmDelete: '"{t}" \uba54\ubaa8\ub97c \uc0ad\uc81c\ud560\uae4c\uc694?',
      empty: '\uc544\uc9c1 \uba54\ubaa8\uac00 \uc5c6\uc5b4\uc694. \ud30c\uc2a4\ucf13 \uce74\ud14c\uace0\ub9ac\uc5d0 \uc788\uace0 \uc0ac\uc774\ud2b8 \uc8fc\uc18c, \uc544\uc774\ub514, \ube44\ubc00\ubc88\ud638\uac00 \ubaa8\ub450 \uc788\ub294 \uba54\ubaa8\uac00 \uc5ec\uae30\uc5d0 \ub098\uc640\uc694.',
      noMatch: '\uac80\uc0c9 \uacb0\uacfc\uac00 \uc5c6\uc5b4\uc694.',
      fieldTitle: '\uc0ac\uc774\ud2b8 \uc774\ub984',
      fieldUrl: '\uc0ac\uc774\ud2b8 \uc8fc\uc18c',
      fieldUser: '\uc544\uc774\ub514',
      fieldPassword: '\ube44\ubc00\ubc88\ud638',
      fieldNote: '\ub0b4\uc6a9',
      keepPassword: '\ube44\uc6cc \ub450\uba74 \uc9c0\uae08 \ube44\ubc00\ubc88\ud638\ub97c \uadf8\ub300\ub85c \uc368\uc694',
      save: '\uc800\uc7a5',
      cancel: '\ucde8\uc18c',
      newMemo: '\uc0c8 \uba54\ubaa8',
      editMemo: '\uba54\ubaa8 \uc218\uc815',
      invalid: '\uc0ac\uc774\ud2b8 \uc774\ub984\uacfc http:// \ub610\ub294 https://\ub85c \uc2dc\uc791\ud558\ub294 \uc8fc\uc18c\ub97c \uc785\ub825\ud574 \uc8fc\uc138\uc694.',
      copied: '\ubcf5\uc0ac\ud588\uc5b4\uc694. 45\ucd08 \ud6c4\uc5d0 \ud074\ub9bd\ubcf4\ub4dc\uc5d0\uc11c \uc9c0\uc6cc\uc694.',
      copiedNoClear: '\ubcf5\uc0ac\ud588\uc5b4\uc694.',
      copyFailed: '\ubcf5\uc0ac\ud558\uc9c0 \ubabb\ud588\uc5b4\uc694.',
      sessionEnded: '\uc138\uc158\uc774 \ub05d\ub0ac\uc5b4\uc694. \ub2e4\uc2dc \uc7a0\uae08\uc744 \ud574\uc81c\ud574 \uc8fc\uc138\uc694.',
      failed: '\ubb38\uc81c\uac00 \uc0dd\uacbc\uc5b4\uc694. \ub2e4\uc2dc \uc2dc\ub3c4\ud574 \uc8fc\uc138\uc694.',
      offline: '\uc81c\ube0c\ub9b0\uc774 \uc751\ub2f5\ud558\uc9c0 \uc54a\uc544\uc694. \uc81c\ube0c\ub9b0\uc5d0\uc11c \ube0c\ub77c\uc6b0\uc800 \uc811\uc18d\uc744 \ucf1c\uace0 \uc774 \ud398\uc774\uc9c0\ub97c \uc0c8\ub85c \uace0\uccd0 \uc8fc\uc138\uc694.',
      saved: '\uc800\uc7a5\ud588\uc5b4\uc694.',
      deleted: '\uc0ad\uc81c\ud588\uc5b4\uc694.',
      copiedWillClear: '\ubcf5\uc0ac\ud588\uc5b4\uc694. 45\ucd08 \ud6c4\uc5d0 \ud074\ub9bd\ubcf4\ub4dc\uc5d0\uc11c \uc9c0\uc6cc\uc694. \uadf8\ub54c \ub2e4\ub978 \ud0ed\uc774\ub098 \ud504\ub85c\uadf8\ub7a8\uc744 \uc4f0\uace0 \uc788\uc73c\uba74 \uc774 \ud398\uc774\uc9c0\ub85c \ub3cc\uc544\uc624\ub294 \uc989\uc2dc \uc9c0\uc6cc\uc694.',
      copiedCannotClear: '\ubcf5\uc0ac\ud588\uc5b4\uc694. \uc774 \ube0c\ub77c\uc6b0\uc800\uc5d0\uc11c\ub294 \ud398\uc774\uc9c0\uac00 \ud074\ub9bd\ubcf4\ub4dc\ub97c \uc9c0\uc6b8 \uc218 \uc5c6\uc5b4\uc694. \ub2e4 \uc4f4 \ub4a4\uc5d0\ub294 \ub2e4\ub978 \ub0b4\uc6a9\uc744 \ubcf5\uc0ac\ud574\uc11c \ub36e\uc5b4\uc368 \uc8fc\uc138\uc694.',
      clipboardCleared: '\ubcf5\uc0ac\ud55c \ub0b4\uc6a9\uc744 \ud074\ub9bd\ubcf4\ub4dc\uc5d0\uc11c \uc9c0\uc6e0\uc5b4\uc694.',
      clipboardNotCleared: '\ud074\ub9bd\ubcf4\ub4dc\ub97c \uc9c0\uc6b0\uc9c0 \ubabb\ud588\uc5b4\uc694. \ube44\ubc00\ubc88\ud638\uac00 \ub0a8\uc9c0 \uc54a\ub3c4\ub85d \ub2e4\ub978 \ub0b4\uc6a9\uc744 \ubcf5\uc0ac\ud574\uc11c \ub36e\uc5b4\uc368 \uc8fc\uc138\uc694.'
    },
    ja: {
      unlockTitle: '\u30ed\u30c3\u30af\u89e3\u9664',
      subtitle: '\u3053\u306e\u30d1\u30bd\u30b3\u30f3\u306e\u30bc\u30d6\u30ea\u30f3\u306b\u3042\u308b\u30b5\u30a4\u30c8\u306e\u30e1\u30e2',
      masterPassword: '\u30de\u30b9\u30bf\u30fc\u30d1\u30b9\u30ef\u30fc\u30c9',
      unlock: '\u30ed\u30c3\u30af\u89e3\u9664',
      wrongPassword: '\u30d1\u30b9\u30ef\u30fc\u30c9\u304c\u6b63\u3057\u304f\u3042\u308a\u307e\u305b\u3093\u3002',
      retryIn: '\u8a66\u884c\u56de\u6570\u304c\u591a\u3059\u304e\u307e\u3059\u3002{s}\u79d2\u5f8c\u306b\u3082\u3046\u4e00\u5ea6\u304a\u8a66\u3057\u304f\u3060\u3055\u3044\u3002',
      search: '\u691c\u7d22',
      add: '\u8ffd\u52a0',
      lock: '\u30ed\u30c3\u30af',
      copyId: '\u30ed\u30b0\u30a4\u30f3ID\u3092\u30b3\u30d4\u30fc',
      copyPassword: '\u30d1\u30b9\u30ef\u30fc\u30c9\u3092\u30b3\u30d4\u30fc',
      openSite: '\u30b5\u30a4\u30c8\u3092\u958b\u304f',
      edit: '\u7de8\u96c6',
      remove: '\u524a\u9664',
      confirmDelete: '\u300c{t}\u300d\u3092\u524a\u9664\u3057\u307e\u3059\u304b\uff1f',
      empty: '\u30e1\u30e2\u306f\u307e\u3060\u3042\u308a\u307e\u305b\u3093\u3002Pasquet\u30ab\u30c6\u30b4\u30ea\u306b\u3042\u308a\u3001\u30b5\u30a4\u30c8\u306e\u30a2\u30c9\u30ec\u30b9\u3001\u30ed\u30b0\u30a4\u30f3ID\u3001\u30d1\u30b9\u30ef\u30fc\u30c9\u304c\u305d\u308d\u3063\u305f\u30e1\u30e2\u304c\u3053\u3053\u306b\u8868\u793a\u3055\u308c\u307e\u3059\u3002',
      noMatch: '\u691c\u7d22\u306b\u4e00\u81f4\u3059\u308b\u30e1\u30e2\u306f\u3042\u308a\u307e\u305b\u3093\u3002',
      fieldTitle: '\u30b5\u30a4\u30c8\u540d',
      fieldUrl: '\u30b5\u30a4\u30c8\u306e\u30a2\u30c9\u30ec\u30b9',
      fieldUser: '\u30ed\u30b0\u30a4\u30f3ID',
      fieldPassword: '\u30d1\u30b9\u30ef\u30fc\u30c9',
      fieldNote: '\u5185\u5bb9',
      keepPassword: '\u7a7a\u6b04\u306e\u307e\u307e\u306b\u3059\u308b\u3068\u73fe\u5728\u306e\u30d1\u30b9\u30ef\u30fc\u30c9\u3092\u4f7f\u3044\u307e\u3059',
      save: '\u4fdd\u5b58',
      cancel: '\u30ad\u30e3\u30f3\u30bb\u30eb',
      newMemo: '\u65b0\u3057\u3044\u30e1\u30e2',
      editMemo: '\u30e1\u30e2\u3092\u7de8\u96c6',
      invalid: '\u30b5\u30a4\u30c8\u540d\u3068\u3001http://\u307e\u305f\u306fhttps://\u3067\u59cb\u307e\u308b\u30a2\u30c9\u30ec\u30b9\u3092\u5165\u529b\u3057\u3066\u304f\u3060\u3055\u3044\u3002',
      copied: '\u30b3\u30d4\u30fc\u3057\u307e\u3057\u305f\u300245\u79d2\u5f8c\u306b\u30af\u30ea\u30c3\u30d7\u30dc\u30fc\u30c9\u304b\u3089\u6d88\u53bb\u3057\u307e\u3059\u3002',
      copiedNoClear: '\u30b3\u30d4\u30fc\u3057\u307e\u3057\u305f\u3002',
      copyFailed: '\u30b3\u30d4\u30fc\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f\u3002',
      sessionEnded: '\u30bb\u30c3\u30b7\u30e7\u30f3\u304c\u7d42\u4e86\u3057\u307e\u3057\u305f\u3002\u3082\u3046\u4e00\u5ea6\u30ed\u30c3\u30af\u3092\u89e3\u9664\u3057\u3066\u304f\u3060\u3055\u3044\u3002',
      failed: '\u554f\u984c\u304c\u767a\u751f\u3057\u307e\u3057\u305f\u3002\u3082\u3046\u4e00\u5ea6\u304a\u8a66\u3057\u304f\u3060\u3055\u3044\u3002',
      offline: '\u30bc\u30d6\u30ea\u30f3\u304c\u5fdc\u7b54\u3057\u307e\u305b\u3093\u3002\u30bc\u30d6\u30ea\u30f3\u3067\u30d6\u30e9\u30a6\u30b6\u304b\u3089\u306e\u30a2\u30af\u30bb\u30b9\u3092\u30aa\u30f3\u306b\u3057\u3066\u3001\u3053\u306e\u30da\u30fc\u30b8\u3092\u518d\u8aad\u307f\u8fbc\u307f\u3057\u3066\u304f\u3060\u3055\u3044\u3002',
      saved: '\u4fdd\u5b58\u3057\u307e\u3057\u305f\u3002',
      deleted: '\u524a\u9664\u3057\u307e\u3057\u305f\u3002',
      copiedWillClear: '\u30b3\u30d4\u30fc\u3057\u307e\u3057\u305f\u300245\u79d2\u5f8c\u306b\u30af\u30ea\u30c3\u30d7\u30dc\u30fc\u30c9\u304b\u3089\u6d88\u53bb\u3057\u307e\u3059\u3002\u305d\u306e\u3068\u304d\u5225\u306e\u30bf\u30d6\u3084\u30a2\u30d7\u30ea\u3092\u4f7f\u3063\u3066\u3044\u308b\u5834\u5408\u306f\u3001\u3053\u306e\u30da\u30fc\u30b8\u306b\u623b\u3063\u305f\u6642\u70b9\u3067\u6d88\u53bb\u3057\u307e\u3059\u3002',
      copiedCannotClear: '\u30b3\u30d4\u30fc\u3057\u307e\u3057\u305f\u3002\u3053\u306e\u30d6\u30e9\u30a6\u30b6\u3067\u306f\u30da\u30fc\u30b8\u304b\u3089\u30af\u30ea\u30c3\u30d7\u30dc\u30fc\u30c9\u3092\u6d88\u53bb\u3067\u304d\u307e\u305b\u3093\u3002\u4f7f\u3044\u7d42\u308f\u3063\u305f\u3089\u5225\u306e\u5185\u5bb9\u3092\u30b3\u30d4\u30fc\u3057\u3066\u4e0a\u66f8\u304d\u3057\u3066\u304f\u3060\u3055\u3044\u3002',
      clipboardCleared: '\u30b3\u30d4\u30fc\u3057\u305f\u5185\u5bb9\u3092\u30af\u30ea\u30c3\u30d7\u30dc\u30fc\u30c9\u304b\u3089\u6d88\u53bb\u3057\u307e\u3057\u305f\u3002',
      clipboardNotCleared: '\u30af\u30ea\u30c3\u30d7\u30dc\u30fc\u30c9\u3092\u6d88\u53bb\u3067\u304d\u307e\u305b\u3093\u3067\u3057\u305f\u3002\u30d1\u30b9\u30ef\u30fc\u30c9\u304c\u6b8b\u3089\u306a\u3044\u3088\u3046\u3001\u5225\u306e\u5185\u5bb9\u3092\u30b3\u30d4\u30fc\u3057\u3066\u4e0a\u66f8\u304d\u3057\u3066\u304f\u3060\u3055\u3044\u3002'
    },
    vi: {
      unlockTitle: 'M\u1edf kh\u00f3a',
      subtitle: 'Ghi ch\u00fa trang web c\u1ee7a b\u1ea1n t\u1eeb Zevrin tr\u00ean m\u00e1y t\u00ednh n\u00e0y',
      masterPassword: 'M\u1eadt kh\u1ea9u ch\u00ednh',
      unlock: 'M\u1edf kh\u00f3a',
      wrongPassword: 'M\u1eadt kh\u1ea9u kh\u00f4ng \u0111\u00fang.',
      retryIn: 'B\u1ea1n \u0111\u00e3 th\u1eed qu\u00e1 nhi\u1ec1u l\u1ea7n. H\u00e3y th\u1eed l\u1ea1i sau {s} gi\u00e2y.',
      search: 'T\u00ecm ki\u1ebfm',
      add: 'Th\u00eam',
      lock: 'Kh\u00f3a',
      copyId: 'Sao ch\u00e9p t\u00ean \u0111\u0103ng nh\u1eadp',
      copyPassword: 'Sao ch\u00e9p m\u1eadt kh\u1ea9u',
      openSite: 'M\u1edf trang web',
      edit: 'S\u1eeda',
      remove: 'X\u00f3a',
      confirmDelete: 'X\u00f3a "{t}"?',
      empty: 'Ch\u01b0a c\u00f3 ghi ch\u00fa n\u00e0o. C\u00e1c ghi ch\u00fa thu\u1ed9c danh m\u1ee5c Pasquet c\u00f3 \u0111\u1ee7 \u0111\u1ecba ch\u1ec9 trang web, t\u00ean \u0111\u0103ng nh\u1eadp v\u00e0 m\u1eadt kh\u1ea9u s\u1ebd hi\u1ec7n \u1edf \u0111\u00e2y.',
      noMatch: 'Kh\u00f4ng c\u00f3 ghi ch\u00fa n\u00e0o kh\u1edbp v\u1edbi t\u1eeb kh\u00f3a.',
      fieldTitle: 'T\u00ean trang web',
      fieldUrl: '\u0110\u1ecba ch\u1ec9 trang web',
      fieldUser: 'T\u00ean \u0111\u0103ng nh\u1eadp',
      fieldPassword: 'M\u1eadt kh\u1ea9u',
      fieldNote: 'N\u1ed9i dung',
      keepPassword: '\u0110\u1ec3 tr\u1ed1ng \u0111\u1ec3 gi\u1eef m\u1eadt kh\u1ea9u hi\u1ec7n t\u1ea1i',
      save: 'L\u01b0u',
      cancel: 'H\u1ee7y',
      newMemo: 'Ghi ch\u00fa m\u1edbi',
      editMemo: 'S\u1eeda ghi ch\u00fa',
      invalid: 'H\u00e3y nh\u1eadp t\u00ean trang web v\u00e0 \u0111\u1ecba ch\u1ec9 b\u1eaft \u0111\u1ea7u b\u1eb1ng http:// ho\u1eb7c https://.',
      copied: '\u0110\u00e3 sao ch\u00e9p. N\u1ed9i dung s\u1ebd \u0111\u01b0\u1ee3c x\u00f3a kh\u1ecfi b\u1ed9 nh\u1edb t\u1ea1m sau 45 gi\u00e2y.',
      copiedNoClear: '\u0110\u00e3 sao ch\u00e9p.',
      copyFailed: 'Kh\u00f4ng th\u1ec3 sao ch\u00e9p.',
      sessionEnded: 'Phi\u00ean \u0111\u00e3 k\u1ebft th\u00fac. H\u00e3y m\u1edf kh\u00f3a l\u1ea1i.',
      failed: '\u0110\u00e3 x\u1ea3y ra l\u1ed7i. H\u00e3y th\u1eed l\u1ea1i.',
      offline: 'Zevrin kh\u00f4ng ph\u1ea3n h\u1ed3i. H\u00e3y b\u1eadt truy c\u1eadp t\u1eeb tr\u00ecnh duy\u1ec7t trong Zevrin r\u1ed3i t\u1ea3i l\u1ea1i trang n\u00e0y.',
      saved: '\u0110\u00e3 l\u01b0u.',
      deleted: '\u0110\u00e3 x\u00f3a.',
      copiedWillClear: '\u0110\u00e3 sao ch\u00e9p. N\u1ed9i dung s\u1ebd \u0111\u01b0\u1ee3c x\u00f3a kh\u1ecfi b\u1ed9 nh\u1edb t\u1ea1m sau 45 gi\u00e2y; n\u1ebfu l\u00fac \u0111\u00f3 b\u1ea1n \u0111ang \u1edf th\u1ebb ho\u1eb7c ch\u01b0\u01a1ng tr\u00ecnh kh\u00e1c, n\u1ed9i dung s\u1ebd \u0111\u01b0\u1ee3c x\u00f3a ngay khi b\u1ea1n quay l\u1ea1i trang n\u00e0y.',
      copiedCannotClear: '\u0110\u00e3 sao ch\u00e9p. Tr\u00ecnh duy\u1ec7t n\u00e0y kh\u00f4ng cho trang x\u00f3a b\u1ed9 nh\u1edb t\u1ea1m: khi d\u00f9ng xong, h\u00e3y sao ch\u00e9p n\u1ed9i dung kh\u00e1c \u0111\u1ec3 ghi \u0111\u00e8 l\u00ean.',
      clipboardCleared: '\u0110\u00e3 x\u00f3a n\u1ed9i dung sao ch\u00e9p kh\u1ecfi b\u1ed9 nh\u1edb t\u1ea1m.',
      clipboardNotCleared: 'Kh\u00f4ng th\u1ec3 x\u00f3a b\u1ed9 nh\u1edb t\u1ea1m. H\u00e3y sao ch\u00e9p n\u1ed9i dung kh\u00e1c \u0111\u1ec3 ghi \u0111\u00e8, \u0111\u1ec3 m\u1eadt kh\u1ea9u kh\u00f4ng c\u00f2n l\u1ea1i \u1edf \u0111\u00f3.'
    }
  };

  var CLIPBOARD_CLEAR_MS = 45000;
  var KEEPALIVE_MS = 60000;
  var ACTIVE_WINDOW_MS = 240000;
  // The server ends a session this long after its last use; the page then shows nothing any more.
  var SESSION_IDLE_MS = 300000;
  // How often an open page asks whether its session still stands (the answer does not extend it).
  var SESSION_CHECK_MS = 5000;

  var tokenMeta = document.querySelector('meta[name="pasquet-token"]');
  var token = tokenMeta ? tokenMeta.getAttribute('content') : '';
  var session = null;
  var entries = [];
  var editing = null;
  var lastActivity = Date.now();
  var keepaliveTimer = null;
  var sessionCheckTimer = null;
  var lastSessionUse = 0;
  // A copy whose clearing time came while the page was not focused: browsers let only a focused
  // page touch the clipboard, so it is cleared when the user comes back.
  var pendingClear = null;
  var countdownTimer = null;
  var toastTimer = null;
  var lang = chooseLanguage();
  var t = TEXTS[lang];

  function chooseLanguage() {
    var wanted = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'];
    for (var i = 0; i < wanted.length; i++) {
      var code = String(wanted[i] || '').toLowerCase().split('-')[0];
      if (Object.prototype.hasOwnProperty.call(TEXTS, code)) {
        return code;
      }
    }
    return 'en';
  }

  function $(id) {
    return document.getElementById(id);
  }

  function format(text, values) {
    return text.replace(/\{(\w)\}/g, function (all, key) {
      return Object.prototype.hasOwnProperty.call(values, key) ? String(values[key]) : all;
    });
  }

  // Same rule as the server: http or https, a host, no fragment.
  function isSafeSiteUrl(text) {
    var trimmed = String(text || '').trim();
    if (!/^https?:\/\//i.test(trimmed) || trimmed.indexOf('#') >= 0 && !/#$/.test(trimmed)) {
      return false;
    }
    try {
      var url = new URL(trimmed);
      return (url.protocol === 'http:' || url.protocol === 'https:') && url.hostname !== '';
    } catch (e) {
      return false;
    }
  }

  function applyTexts() {
    document.documentElement.lang = lang;
    var labelled = document.querySelectorAll('[data-text]');
    for (var i = 0; i < labelled.length; i++) {
      labelled[i].textContent = t[labelled[i].getAttribute('data-text')];
    }
    var placeholders = document.querySelectorAll('[data-placeholder]');
    for (var j = 0; j < placeholders.length; j++) {
      placeholders[j].setAttribute('placeholder', t[placeholders[j].getAttribute('data-placeholder')]);
    }
  }

  // A lasting message stays until the next one: the user must not miss that a password is
  // still on the clipboard.
  function showToast(text, lasting) {
    var toast = $('toast');
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(toastTimer);
    if (lasting) {
      return;
    }
    toastTimer = setTimeout(function () {
      toast.hidden = true;
    }, 3500);
  }

  function show(view) {
    $('unlock-view').hidden = view !== 'unlock';
    $('list-view').hidden = view !== 'list';
    $('editor-view').hidden = view !== 'editor';
    $('lock').hidden = view === 'unlock';
  }

  // One API call. Resolves with {status, body}; a 401 "locked" answer ends the session here too.
  function api(method, path, payload) {
    var headers = {'x-pasquet-token': token};
    if (session) {
      headers['x-pasquet-session'] = session;
    }
    var init = {method: method, headers: headers, cache: 'no-store', credentials: 'omit'};
    if (payload !== undefined) {
      headers['content-type'] = 'application/json';
      init.body = JSON.stringify(payload);
    }
    var sentWith = session;
    return fetch(path, init).then(function (response) {
      return response.text().then(function (text) {
        var body = null;
        if (text) {
          try {
            body = JSON.parse(text);
          } catch (e) {
            body = null;
          }
        }
        if (response.status === 401 && body && body.error === 'locked' && session) {
          endSession(t.sessionEnded);
        } else if (response.status === 403 && session) {
          // The token no longer matches: browser access was restarted and this page is stale.
          endSession(t.offline);
        } else if (sentWith && sentWith === session && path !== '/api/session') {
          // Every answered request with the session extends it on the server.
          lastSessionUse = Date.now();
        }
        return {status: response.status, body: body};
      });
    }, function () {
      // Browser access was switched off or Zevrin ended: what the page shows goes with it.
      if (session) {
        endSession(t.offline);
      } else {
        showToast(t.offline);
      }
      return {status: 0, body: null};
    });
  }

  function endSession(message) {
    session = null;
    entries = [];
    editing = null;
    $('entries').textContent = '';
    $('search').value = '';
    ['field-title', 'field-url', 'field-user', 'field-password', 'field-note'].forEach(function (id) {
      $(id).value = '';
    });
    clearInterval(keepaliveTimer);
    keepaliveTimer = null;
    clearInterval(sessionCheckTimer);
    sessionCheckTimer = null;
    show('unlock');
    $('password').value = '';
    $('password').focus();
    if (message) {
      showToast(message);
    }
  }

  // --- unlock ---

  function setUnlockError(text) {
    var error = $('unlock-error');
    error.textContent = text || '';
    error.hidden = !text;
  }

  function startCountdown(seconds) {
    var left = seconds;
    var button = $('unlock-button');
    clearInterval(countdownTimer);
    button.disabled = true;
    setUnlockError(format(t.retryIn, {s: left}));
    countdownTimer = setInterval(function () {
      left -= 1;
      if (left <= 0) {
        clearInterval(countdownTimer);
        countdownTimer = null;
        button.disabled = false;
        setUnlockError('');
        return;
      }
      setUnlockError(format(t.retryIn, {s: left}));
    }, 1000);
  }

  function onUnlock(event) {
    event.preventDefault();
    var button = $('unlock-button');
    if (button.disabled) {
      return;
    }
    button.disabled = true;
    setUnlockError('');
    var password = $('password').value;
    api('POST', '/api/unlock', {password: password}).then(function (result) {
      button.disabled = false;
      if (result.status === 200 && result.body && typeof result.body.session === 'string') {
        session = result.body.session;
        $('password').value = '';
        lastActivity = Date.now();
        lastSessionUse = Date.now();
        startKeepalive();
        startSessionCheck();
        show('list');
        loadEntries();
        return;
      }
      if (result.status === 429 && result.body && typeof result.body.retryAfter === 'number') {
        startCountdown(result.body.retryAfter);
        return;
      }
      if (result.status === 401) {
        var retry = result.body && typeof result.body.retryAfter === 'number' ? result.body.retryAfter : null;
        if (retry) {
          startCountdown(retry);
        } else {
          setUnlockError(t.wrongPassword);
        }
        $('password').select();
        return;
      }
      if (result.status !== 0) {
        setUnlockError(t.failed);
      }
    });
  }

  // --- keepalive: only while the page is in use ---

  function startKeepalive() {
    clearInterval(keepaliveTimer);
    keepaliveTimer = setInterval(function () {
      if (!session || document.hidden || Date.now() - lastActivity > ACTIVE_WINDOW_MS) {
        return;
      }
      api('POST', '/api/keepalive');
    }, KEEPALIVE_MS);
  }

  function noteActivity() {
    lastActivity = Date.now();
  }

  // --- the session's end: seen by the page itself, not only at the next click ---

  function checkSession() {
    if (!session) {
      return;
    }
    if (Date.now() - lastSessionUse >= SESSION_IDLE_MS) {
      // The server has ended it by now (or does so at the next request); the lock makes sure.
      var ending = session;
      endSession(t.sessionEnded);
      fetch('/api/lock', {method: 'POST', cache: 'no-store', credentials: 'omit',
        headers: {'x-pasquet-token': token, 'x-pasquet-session': ending}}).catch(function () {
        return undefined;
      });
      return;
    }
    api('GET', '/api/session');
  }

  function startSessionCheck() {
    clearInterval(sessionCheckTimer);
    sessionCheckTimer = setInterval(checkSession, SESSION_CHECK_MS);
  }

  // --- list ---

  function loadEntries() {
    return api('GET', '/api/entries').then(function (result) {
      if (result.status === 200 && result.body && Array.isArray(result.body.entries)) {
        entries = result.body.entries;
        renderEntries();
      } else if (result.status !== 401 && result.status !== 0) {
        showToast(t.failed);
      }
    });
  }

  function matches(entry, query) {
    if (!query) {
      return true;
    }
    var haystack = [entry.title, entry.url, entry.userId, entry.note].join('\n').toLowerCase();
    return haystack.indexOf(query) >= 0;
  }

  function button(label, className, onClick) {
    var element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    if (className) {
      element.className = className;
    }
    element.addEventListener('click', onClick);
    return element;
  }

  function renderEntries() {
    var list = $('entries');
    var query = $('search').value.trim().toLowerCase();
    list.textContent = '';
    var shown = 0;
    entries.forEach(function (entry) {
      if (!matches(entry, query)) {
        return;
      }
      shown += 1;
      var item = document.createElement('li');
      item.className = 'entry';
      item.setAttribute('data-id', entry.id);

      var title = document.createElement('div');
      title.className = 'entry-title';
      title.textContent = entry.title;
      item.appendChild(title);

      var user = document.createElement('div');
      user.className = 'entry-user';
      user.textContent = entry.userId;
      item.appendChild(user);

      var site = document.createElement('div');
      site.className = 'entry-site';
      // An address edited in the program may be anything; only a safe one becomes a link.
      if (isSafeSiteUrl(entry.url)) {
        var link = document.createElement('a');
        link.href = entry.url.trim();
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
        link.textContent = entry.url;
        site.appendChild(link);
      } else {
        site.textContent = entry.url;
      }
      item.appendChild(site);

      if (entry.note) {
        var note = document.createElement('div');
        note.className = 'entry-note';
        note.textContent = entry.note;
        item.appendChild(note);
      }

      var buttons = document.createElement('div');
      buttons.className = 'entry-buttons';
      buttons.appendChild(button(t.copyId, 'copy-id', function () {
        copyText(entry.userId);
      }));
      if (entry.hasPassword) {
        buttons.appendChild(button(t.copyPassword, 'copy-password', function () {
          copyPassword(entry.id);
        }));
      }
      if (isSafeSiteUrl(entry.url)) {
        buttons.appendChild(button(t.openSite, 'open-site', function () {
          window.open(entry.url.trim(), '_blank', 'noopener,noreferrer');
        }));
      }
      buttons.appendChild(button(t.edit, 'edit', function () {
        openEditor(entry);
      }));
      buttons.appendChild(button(t.remove, 'danger delete', function () {
        deleteEntry(entry);
      }));
      item.appendChild(buttons);
      list.appendChild(item);
    });
    var empty = $('list-empty');
    if (shown === 0) {
      empty.textContent = entries.length === 0 ? t.empty : t.noMatch;
      empty.hidden = false;
    } else {
      empty.hidden = true;
    }
  }

  // --- clipboard ---

  function copyText(text) {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      showToast(t.copyFailed);
      return;
    }
    navigator.clipboard.writeText(text).then(function () {
      scheduleClipboardClear(text);
    }, function () {
      showToast(t.copyFailed);
    });
  }

  // Whether the page may read the clipboard back without asking: 'granted', 'prompt', 'denied'
  // or 'unknown' (browsers that cannot tell).
  function clipboardReadPermission() {
    if (!navigator.permissions || !navigator.permissions.query) {
      return Promise.resolve('unknown');
    }
    return navigator.permissions.query({name: 'clipboard-read'}).then(function (status) {
      return status.state;
    }, function () {
      return 'unknown';
    });
  }

  // The copy leaves the clipboard after the delay, unless something else was copied meanwhile
  // (clearing blindly could throw away what the user copied since, so the page reads it back
  // first). The page says only what it can do: without the right to read the clipboard it says
  // so at once; a browser that would ask is asked now, while the user is here, not 45 s later.
  function scheduleClipboardClear(text) {
    var canRead = !!(navigator.clipboard && navigator.clipboard.readText);
    if (!canRead) {
      showToast(t.copiedCannotClear, true);
      return;
    }
    clipboardReadPermission().then(function (state) {
      if (state === 'granted') {
        return true;
      }
      if (state === 'denied') {
        return false;
      }
      // 'prompt' or unknown: a read now asks while the user is on the page.
      return navigator.clipboard.readText().then(function () {
        return true;
      }, function () {
        return false;
      });
    }).then(function (allowed) {
      if (!allowed) {
        showToast(t.copiedCannotClear, true);
        return;
      }
      showToast(t.copiedWillClear);
      setTimeout(function () {
        clearClipboard(text);
      }, CLIPBOARD_CLEAR_MS);
    });
  }

  function clearClipboard(text) {
    if (!document.hasFocus()) {
      pendingClear = text;
      return;
    }
    pendingClear = null;
    navigator.clipboard.readText().then(function (current) {
      if (current !== text) {
        return 'other';
      }
      return navigator.clipboard.writeText('').then(function () {
        return 'cleared';
      });
    }).then(function (outcome) {
      if (outcome === 'cleared') {
        showToast(t.clipboardCleared);
      }
    }, function () {
      showToast(t.clipboardNotCleared, true);
    });
  }

  function clearPendingOnReturn() {
    if (pendingClear !== null && document.hasFocus()) {
      clearClipboard(pendingClear);
    }
  }

  function copyPassword(id) {
    api('POST', '/api/entries/' + encodeURIComponent(id) + '/password').then(function (result) {
      if (result.status === 200 && result.body && typeof result.body.password === 'string') {
        copyText(result.body.password);
      } else if (result.status === 404) {
        loadEntries();
        showToast(t.failed);
      } else if (result.status !== 401 && result.status !== 0) {
        showToast(t.failed);
      }
    });
  }

  // --- add, edit, delete ---

  function setEditorError(text) {
    var error = $('editor-error');
    error.textContent = text || '';
    error.hidden = !text;
  }

  function openEditor(entry) {
    editing = entry;
    $('editor-title').textContent = entry ? t.editMemo : t.newMemo;
    $('field-title').value = entry ? entry.title : '';
    $('field-url').value = entry ? entry.url : '';
    $('field-user').value = entry ? entry.userId : '';
    $('field-password').value = '';
    $('field-password').setAttribute('placeholder', entry ? t.keepPassword : '');
    $('field-note').value = entry ? entry.note : '';
    setEditorError('');
    show('editor');
    $('field-title').focus();
  }

  function closeEditor() {
    editing = null;
    show('list');
  }

  function onSave(event) {
    event.preventDefault();
    var title = $('field-title').value;
    var url = $('field-url').value;
    if (!title.trim() || !isSafeSiteUrl(url)) {
      setEditorError(t.invalid);
      return;
    }
    var payload = {
      title: title,
      url: url,
      userId: $('field-user').value,
      note: $('field-note').value
    };
    var password = $('field-password').value;
    var request;
    if (editing) {
      if (password) {
        payload.password = password;
      }
      request = api('PUT', '/api/entries/' + encodeURIComponent(editing.id), payload);
    } else {
      payload.password = password;
      request = api('POST', '/api/entries', payload);
    }
    var save = $('editor-save');
    save.disabled = true;
    request.then(function (result) {
      save.disabled = false;
      if (result.status === 200) {
        closeEditor();
        showToast(t.saved);
        loadEntries();
      } else if (result.status === 400) {
        setEditorError(t.invalid);
      } else if (result.status !== 401 && result.status !== 0) {
        setEditorError(t.failed);
      }
    });
  }

  function deleteEntry(entry) {
    if (!window.confirm(format(t.confirmDelete, {t: entry.title}))) {
      return;
    }
    api('DELETE', '/api/entries/' + encodeURIComponent(entry.id)).then(function (result) {
      if (result.status === 200 || result.status === 404) {
        showToast(t.deleted);
        loadEntries();
      } else if (result.status !== 401 && result.status !== 0) {
        showToast(t.failed);
      }
    });
  }

  function onLock() {
    var ending = session;
    if (!ending) {
      return;
    }
    api('POST', '/api/lock').then(function () {
      endSession('');
    });
  }

  // A browser that cannot draw a text field as dots gets real password fields rather than
  // showing the secret in clear (it may then offer to save it; the markup still asks it not to).
  function maskSecretFields() {
    var masked = window.CSS && CSS.supports && (CSS.supports('-webkit-text-security', 'disc') ||
      CSS.supports('text-security', 'disc'));
    if (masked) {
      return;
    }
    var fields = document.querySelectorAll('input.secret');
    for (var i = 0; i < fields.length; i++) {
      fields[i].type = 'password';
    }
  }

  function start() {
    maskSecretFields();
    applyTexts();
    $('unlock-form').addEventListener('submit', onUnlock);
    $('editor-form').addEventListener('submit', onSave);
    $('editor-cancel').addEventListener('click', closeEditor);
    $('search').addEventListener('input', renderEntries);
    $('add').addEventListener('click', function () {
      openEditor(null);
    });
    $('lock').addEventListener('click', onLock);
    ['pointerdown', 'keydown', 'scroll'].forEach(function (name) {
      document.addEventListener(name, noteActivity, {passive: true});
    });
    window.addEventListener('focus', function () {
      clearPendingOnReturn();
      checkSession();
    });
    document.addEventListener('visibilitychange', function () {
      if (!document.hidden) {
        clearPendingOnReturn();
        checkSession();
      }
    });
    show('unlock');
    $('password').focus();
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', start);
  } else {
    start();
  }
})();
