<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutDialog</name>
    <message>
        <source>ラルボのバージョン情報</source>
        <translation>About Ralvo</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>MIT ライセンスで配布しています</source>
        <translation>Distributed under the MIT licence</translation>
    </message>
</context>
<context>
    <name>Board</name>
    <message>
        <source>Stage </source>
        <translation>Stage </translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>PAUSE</translation>
    </message>
</context>
<context>
    <name>Debug</name>
    <message>
        <source>ゲーム指定</source>
        <translation>Choose Game</translation>
    </message>
    <message>
        <source>ステージ番号、レベル番号を入力して下さい</source>
        <translation>Enter the stage number and the level number</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>パスファイル オープンエラー</source>
        <translation>Path file open error</translation>
    </message>
    <message>
        <source>パスファイル 読み込みエラー</source>
        <translation>Path file read error</translation>
    </message>
    <message>
        <source>パスファイル クローズエラー</source>
        <translation>Path file close error</translation>
    </message>
    <message>
        <source>セルファイル オープンエラー</source>
        <translation>Cell file open error</translation>
    </message>
    <message>
        <source>セルファイル 読み込みエラー</source>
        <translation>Cell file read error</translation>
    </message>
    <message>
        <source>セルファイル クローズエラー</source>
        <translation>Cell file close error</translation>
    </message>
    <message>
        <source>パス番号エラー </source>
        <translation>Path number error </translation>
    </message>
    <message>
        <source>セル番号エラー </source>
        <translation>Cell number error </translation>
    </message>
    <message>
        <source>内部ロジックエラー </source>
        <translation>Internal logic error </translation>
    </message>
    <message>
        <source>CreateSolidBrush エラー </source>
        <translation>CreateSolidBrush error </translation>
    </message>
    <message>
        <source>SelectObject エラー </source>
        <translation>SelectObject error </translation>
    </message>
    <message>
        <source>DeleteObject エラー </source>
        <translation>DeleteObject error </translation>
    </message>
    <message>
        <source>CreatePen エラー </source>
        <translation>CreatePen error </translation>
    </message>
    <message>
        <source>SetRop2 エラー </source>
        <translation>SetRop2 error </translation>
    </message>
    <message>
        <source>Rectangle エラー </source>
        <translation>Rectangle error </translation>
    </message>
    <message>
        <source>構成ファイルエラー </source>
        <translation>Configuration file error </translation>
    </message>
    <message>
        <source>サウンドエラー </source>
        <translation>Sound error </translation>
    </message>
    <message>
        <source>予期しないエラー </source>
        <translation>Unexpected error </translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>ラルボ ヘルプ</source>
        <translation>Ralvo Help</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>ゲーム(&amp;F)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>スタート(&amp;G)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>ストップ(&amp;S)</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>初級</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>中級</source>
        <translation>Intermediate</translation>
    </message>
    <message>
        <source>上級</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>スコア</source>
        <translation>Scores</translation>
    </message>
    <message>
        <source>おわり(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>セットアップ</source>
        <translation>Setup</translation>
    </message>
    <message>
        <source>サウンド</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>矢印キーを使う</source>
        <translation>Use Arrow Keys</translation>
    </message>
    <message>
        <source>右クリックを無視</source>
        <translation>Ignore Right Click</translation>
    </message>
    <message>
        <source>右クリックでスパート</source>
        <translation>Right Click to Spurt</translation>
    </message>
    <message>
        <source>右クリックで右飛行（対角）</source>
        <translation>Right Click: Plane Right (Diagonal)</translation>
    </message>
    <message>
        <source>右クリックで左飛行（対角）</source>
        <translation>Right Click: Plane Left (Diagonal)</translation>
    </message>
    <message>
        <source>右クリックで右飛行（境界）</source>
        <translation>Right Click: Plane Right (Edge)</translation>
    </message>
    <message>
        <source>右クリックで左飛行（境界）</source>
        <translation>Right Click: Plane Left (Edge)</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>あそびかた(&amp;P)</source>
        <translation>How to &amp;Play</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About Ralvo</translation>
    </message>
    <message>
        <source>デバッグ</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>飛行機</source>
        <translation>Plane</translation>
    </message>
    <message>
        <source>転がる岩</source>
        <translation>Rolling Rock</translation>
    </message>
    <message>
        <source>タイムアップ</source>
        <translation>Time Up</translation>
    </message>
    <message>
        <source>指定ゲーム</source>
        <translation>Choose Game...</translation>
    </message>
    <message>
        <source>変数ダンプ</source>
        <translation>Dump Variables</translation>
    </message>
    <message>
        <source>一時停止(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>全画面</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>ヘルプファイルが開けません</source>
        <translation>Cannot open the help file</translation>
    </message>
    <message>
        <source>ホームフォルダが見つかりません。変更は保存されていません。</source>
        <translation>No home folder was found. Your changes have not been saved.</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。変更は保存されていません。</source>
        <translation>Cannot write the file. Your changes have not been saved.</translation>
    </message>
    <message>
        <source>ビデオ性能が十分ではありません<byte value="xd"/>

[Ｆ１]を押してヘルプを見てください</source>
        <translation>Your display is too slow for this game.<byte value="xd"/>

Press F1 to read the help.</translation>
    </message>
    <message>
        <source>性能問題</source>
        <translation>Performance Problem</translation>
    </message>
    <message>
        <source>リプレイを保存できません。このゲームのリプレイは残りません。</source>
        <translation>The replay cannot be saved. This game&apos;s replay is lost.</translation>
    </message>
    <message>
        <source>リプレイが壊れているか、書き換えられています。</source>
        <translation>The replay is damaged or has been changed.</translation>
    </message>
    <message>
        <source>このリプレイはほかのバージョンのラルボで記録されました。</source>
        <translation>This replay was recorded by another version of Ralvo.</translation>
    </message>
    <message>
        <source>このリプレイはほかのデータで記録されました。</source>
        <translation>This replay was recorded with other game data.</translation>
    </message>
    <message>
        <source>このリプレイの盤面は画面に入りません。</source>
        <translation>The board of this replay does not fit on the screen.</translation>
    </message>
    <message>
        <source>リプレイを再生するための一時フォルダを作れません。</source>
        <translation>No temporary folder can be made to play the replay in.</translation>
    </message>
</context>
<context>
    <name>ReplayDialog</name>
    <message>
        <source>ラルボのリプレイ</source>
        <translation>Ralvo Replays</translation>
    </message>
    <message>
        <source>スコア表</source>
        <translation>Score table</translation>
    </message>
    <message>
        <source>日時</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>腕前</source>
        <translation>Skill</translation>
    </message>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>リプレイはまだありません。</source>
        <translation>There are no replays yet.</translation>
    </message>
    <message>
        <source>再生中: 1、2、4 キーで速さ、Esc でおわり</source>
        <translation>While playing: keys 1, 2 and 4 set the speed, Esc stops</translation>
    </message>
    <message>
        <source>再生</source>
        <translation>Play</translation>
    </message>
</context>
<context>
    <name>ScoreDialog</name>
    <message>
        <source>ラルボのスコア</source>
        <translation>Ralvo Scores</translation>
    </message>
    <message>
        <source>スコアファイルに書けない文字（é、ü、ß など）は ? になります</source>
        <translation>Letters the score file cannot hold (é, ü, ß …) are kept as ?</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>ScoreTable</name>
    <message>
        <source>順位</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>得点</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clears</translation>
    </message>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>Title</name>
    <message>
        <source>Ctrl+G でスタート&#x3000;クリックで線路を置く
Enter か右ボタンでスパート&#x3000;P で一時停止&#x3000;F1 でヘルプ</source>
        <translation>Ctrl+G: start    Click: lay the track
Enter or right button: spurt    P: pause    F1: help</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>ラルボ</source>
        <translation>Ralvo</translation>
    </message>
    <message>
        <source>リプレイ</source>
        <translation>Replay</translation>
    </message>
</context>
</TS>
