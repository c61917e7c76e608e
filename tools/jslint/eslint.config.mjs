// eslint.config.mjs: the checks scripts/lint runs over the page's JavaScript and the scripts
// around it. Run from the top of the tree (with --config), so the globs below are the tree's.
import js from "@eslint/js";
import globals from "globals";

// What emcc gives the functions of a JavaScript library (--js-library): they are compiled into
// the board's loader, beside its runtime.
const emscriptenlibrary = {
    mergeInto: "readonly",
    LibraryManager: "readonly",
    Module: "readonly",
    Asyncify: "readonly",
    FS: "readonly",
    SYSCALLS: "readonly",
    PATH_FS: "readonly",
    ERRNO_CODES: "readonly",
    HEAPU8: "readonly",
    UTF8ToString: "readonly",
};

export default [
    // A template, not JavaScript until the build fills in its @NAME@ fields (tools/webpage).
    { ignores: ["src/platform/web/serviceworker.js"] },
    js.configs.recommended,
    {
        rules: {
            // A catch that only has to keep going names its error and does nothing with it.
            "no-unused-vars": ["error", { caughtErrors: "none" }],
            "no-empty": ["error", { allowEmptyCatch: true }],
            // An escaped - in a character class says it is meant as itself.
            "no-useless-escape": "off",
        },
    },
    {
        // The page's modules: what they use of each other and of the board they import.
        files: ["src/platform/web/**/*.js"],
        languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: globals.browser },
    },
    {
        files: ["src/platform/web/library.js"],
        languageOptions: { sourceType: "script", globals: { ...globals.browser, ...emscriptenlibrary } },
    },
    {
        files: ["scripts/**/*.js", "tools/**/*.js"],
        languageOptions: { ecmaVersion: 2022, sourceType: "commonjs", globals: globals.node },
    },
    {
        // The page's tests run under Node, and hand the page functions that run in it.
        files: ["tests/web/**/*.js"],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: "commonjs",
            // kx: the page's main.js, as the tests import it into the page (board.js)
            globals: { ...globals.node, ...globals.browser, kx: "readonly" },
        },
    },
];
