// eslint.config.mjs: the checks scripts/lint runs over the page's JavaScript and the scripts
// around it. Run from the top of the tree (with --config), so the globs below are the tree's.
import js from "@eslint/js";
import globals from "globals";

// What the Emscripten runtime gives the scripts emcc puts before it (--pre-js), and the page's
// own objects: page.js makes kxpage, which the others build on, files.js the player's folder
// (kxfiles), leave.js the board kept when the page is left (kxleave).
const emscripten = {
    Module: "writable",
    FS: "readonly",
    HEAPU8: "readonly",
    HEAP32: "readonly",
    UTF8ToString: "readonly",
    ENV: "readonly",
    addRunDependency: "readonly",
    removeRunDependency: "readonly",
    kxpage: "readonly",
    kxfiles: "readonly",
    kxleave: "readonly",
};

export default [
    // Templates, not JavaScript until the build fills them in: the library's {{{ }}} macros
    // (emcc) and the service worker's @NAME@ fields (tools/webpage).
    { ignores: ["src/platform/web/library.js", "src/platform/web/serviceworker.js"] },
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
        files: ["src/platform/web/**/*.js"],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: "script",
            globals: { ...globals.browser, ...emscripten },
        },
    },
    { files: ["src/platform/web/page.js"], languageOptions: { globals: { kxpage: "off" } } },
    { files: ["src/platform/web/files.js"], languageOptions: { globals: { kxfiles: "off" } } },
    { files: ["src/platform/web/leave.js"], languageOptions: { globals: { kxleave: "off" } } },
    {
        files: ["scripts/**/*.js", "tools/**/*.js"],
        languageOptions: { ecmaVersion: 2022, sourceType: "commonjs", globals: globals.node },
    },
    {
        // The page's tests run under Node, and hand the page functions that run in it, which
        // may ask the board itself.
        files: ["tests/web/**/*.js"],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: "commonjs",
            globals: { ...globals.node, ...globals.browser, kxpage: "readonly", Module: "readonly",
                       HEAP32: "readonly", UTF8ToString: "readonly" },
        },
    },
];
